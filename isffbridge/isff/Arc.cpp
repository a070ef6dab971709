/*
 * Keeps an ellipse or arc in its stored form and gives callers radians and design coordinates. The
 * angles stay integers, so unchanged ones are written back exactly as read, and only the getters
 * and setters convert them. The centre has the vertex linkage's fraction added on reading and
 * taken off again on writing.
 */
#include "isffbridge/isff/Arc.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Linkages.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kAngleUnits = 360000.0;
constexpr std::uint32_t kSignBit = 0x80000000u;
constexpr double kSmallestSweep = 1e-7;

double toRadians(double stored)
{
    return stored / kAngleUnits * std::numbers::pi / 180;
}

std::int64_t toStored(double radians)
{
    const double stored = isff::truncatedTowardZero(radians / std::numbers::pi * 180 * kAngleUnits);
    // Written as a negation so that NaN is refused too. The limit is about 5965 degrees either way
    // and leaves a magnitude of 31 bits, as the sweep's sign-magnitude form needs.
    if (!(std::fabs(stored) < 2147483648.0))
        throw KaError(eInvalidInput, "an angle is out of the range of the design format");
    return static_cast<std::int64_t>(stored);
}

} // namespace

HN_VERTEX CIsffArc::GetPointByAngle(double angle) const
{
    // t is the ellipse's parameter, not the direction itself. With radii 2 and 1 and an angle of
    // 45 degrees, t is about 63.4 degrees and the point (0.894, 0.894), which does lie at 45
    // degrees.
    const double t = std::atan2(std::sin(angle) * primary_, std::cos(angle) * secondary_);
    const double px = std::cos(t) * primary_, py = std::sin(t) * secondary_;
    const double r = std::atan2(rotation_.m[1][0], rotation_.m[1][1]);
    return {centre_.x + px * std::cos(r) - py * std::sin(r), centre_.y + px * std::sin(r) + py * std::cos(r),
            centre_.z};
}

double CIsffArc::GetStartAngle() const
{
    return toRadians(start_);
}

double CIsffArc::GetSweepAngle() const
{
    // Signed as an integer, so that a stored minus zero gives a plain zero.
    const auto magnitude = static_cast<std::int64_t>(sweep_ & ~kSignBit);
    const double radians = toRadians(static_cast<double>((sweep_ & kSignBit) ? -magnitude : magnitude));
    // One stored unit is about 4.8e-8 radians, so sweeps of one or two units are raised to 1e-7
    // and keep their sign; zero stays zero.
    if (radians == 0 || std::fabs(radians) > kSmallestSweep)
        return radians;
    return radians > 0 ? kSmallestSweep : -kSmallestSweep;
}

CFPoint CIsffArc::storedCentre() const
{
    // The vertex linkage adds its fraction on reading, so the centre goes without it.
    const CVertexAttrib* fractions = isff::vertexFractions(*getAttribData(), 1);
    if (!fractions)
        return centre_;
    // Adding and subtracting a fraction may not give back the same double, so an unmoved centre is
    // written from the value read.
    if (centre_ == centreAsRead_)
        return storedCentre_;
    constexpr double kVertexFraction = 32767.0;
    const HN_VERTEX_ATTR& entry = fractions->entries[0];
    CFPoint centre;
    static_cast<HN_VERTEX&>(centre) = {centre_.x - entry.x / kVertexFraction,
                                       centre_.y - entry.y / kVertexFraction,
                                       centre_.z - entry.z / kVertexFraction};
    return centre;
}

void CIsffArc::SetRotationMatrix(DG_TRANSFORM* rotation)
{
    if (rotation)
        rotation_ = *rotation;
}

void CIsffArc::SetStartAngle(double radians)
{
    start_ = static_cast<std::int32_t>(toStored(radians));
}

void CIsffArc::SetSweepAngle(double radians)
{
    const std::int64_t stored = toStored(radians);
    // -90 degrees gives 32400000 with the sign bit set, 0x81EE6280, not a two's complement number
    // as for the start angle.
    sweep_ = stored < 0 ? static_cast<std::uint32_t>(-stored) | kSignBit : static_cast<std::uint32_t>(stored);
}

void CIsffArc::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = readDisplayHeader(stream);
    if (hasAngles()) {
        start_ = stream.int32();
        sweep_ = static_cast<std::uint32_t>(stream.int32());
    }
    primary_ = stream.dfloat() / stream.scale();
    secondary_ = stream.dfloat() / stream.scale();
    CMatrix33 rotation;
    stream >> rotation;
    isff::toTransform(rotation, rotation_);
    stream >> centre_;
    tail_ = readBodyTail(stream, bodyEnd);
    // The copy without the fraction must be taken before addVertexFractions changes centre_, and
    // centreAsRead_ after it; storedCentre relies on both.
    storedCentre_ = centre_;
    isff::addVertexFractions(*getAttribData(), &centre_, 1);
    centreAsRead_ = centre_;
}

void CIsffArc::write(CIsffOutStream& stream) const
{
    writeDisplayHeader(stream);
    if (hasAngles()) {
        stream.int32(start_);
        stream.int32(static_cast<std::int32_t>(sweep_));
    }
    stream.dfloat(primary_ * stream.scale());
    stream.dfloat(secondary_ * stream.scale());
    stream << isff::toMatrix(rotation_);
    stream << storedCentre() << tail_;
    stream.WriteAttributes(*this);
}
