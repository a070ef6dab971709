// The box, wedge and sphere, and the reading of a filled template.

#include "host/geometry/KaGePoint3d.h"
#include "host/root/KaMemoryStream.h"
#include "satcomposer/construction/SatText.h"
#include "satcomposer/construction/Templates.h"
#include "satcomposer/core/File.h"

#include <cmath>

namespace ACIS {

namespace {

constexpr double kHalf = 0.5;

// Names of the values in the order the template takes them, so this list and the template must
// change together. A name such as -a is a key of its own in the list CreateBox passes.
constexpr std::string_view kBoxOrder =
    "c c b -b b a -b b -a a -a a a c b -c c -a a -a a a -c -b b b c -b c -c c -c c a -b c a b c a -c c "
    "-a -b -b b -b -c b -c a b -c a -b -c -a c -a b c -a -b c a -b a b -a b -a -b -c -a -c -a b -c";

constexpr std::string_view kWedgeOrder =
    "a -b -c nx nz nz -nx -a -b c -a -b -c s b c+c b+b b+b a b -c -nz nx -b a+a b+b -a b c s -a -b c "
    "a -b -c a b -c -a b c -a b -c c+c -a -b -c -a b -c a -b -c -nz nx -a -b c a+a a -b -c -a -b c "
    "-a -b -c -a -b -c";

// Infinity is greater than zero, so each size must also be tested for being finite.
bool positiveSizes(double x, double y, double z)
{
    // Written as a test for the sound case, so that NaN fails it too.
    return x > 0 && y > 0 && z > 0 && std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

} // namespace

void File::CreateFromString(const KaAnsiString& text)
{
    // Writing leaves the stream at its end, hence the rewind before reading. A failed read clears
    // the file, so no partly read body remains.
    auto stream = KaMemoryStream::createNew();
    stream->putBytes(text.data(), text.size());
    stream->rewind();
    if (!In(stream.get(), nullptr, true, nullptr, true))
        Clear();
}

void File::CreateBox(double x, double y, double z)
{
    if (!positiveSizes(x, y, z))
        return;
    // The box is centred on the origin: x = 4 gives a = 2 and corners at -2 and 2.
    const double a = x * kHalf, b = y * kHalf, c = z * kHalf;
    CreateFromString(fillTemplate(templates::kBox, kBoxOrder,
                                  {{"a", a}, {"b", b}, {"c", c}, {"-a", -a}, {"-b", -b}, {"-c", -c}}));
}

void File::CreateWedge(double x, double y, double z)
{
    if (!positiveSizes(x, y, z))
        return;
    const double a = x * kHalf, b = y * kHalf, c = z * kHalf;
    // The slope runs along (a, 0, -c), to which (c, 0, a) is perpendicular. For x = 6 and z = 8, a
    // = 3 and c = 4, so r = 5, the normal is (0.8, 0, 0.6) and the slope's full length s is 10.
    const KaGeVector3d n = KaGeVector3d(c, 0, a).normalize();
    const double r = std::sqrt(a * a + c * c);
    // Sizes whose squares overflow leave the sloping face without a length or a normal.
    if (!std::isfinite(r))
        return;
    CreateFromString(fillTemplate(templates::kWedge, kWedgeOrder,
                                  {{"a", a},
                                   {"b", b},
                                   {"c", c},
                                   {"-a", -a},
                                   {"-b", -b},
                                   {"-c", -c},
                                   {"nx", n.x},
                                   {"nz", n.z},
                                   {"-nx", -n.x},
                                   {"-nz", -n.z},
                                   {"s", r + r},
                                   {"a+a", a + a},
                                   {"b+b", b + b},
                                   {"c+c", c + c}}));
}

void File::CreateSphere(double radius)
{
    // A NaN or infinite radius returns before anything is read, leaving the file's contents as
    // they were.
    if (!std::isfinite(radius))
        return;
    CreateFromString(fillTemplate(templates::kSphere, "radius", {{"radius", radius}}));
}

} // namespace ACIS
