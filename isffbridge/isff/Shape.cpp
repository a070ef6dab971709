/*
 * Reads and writes the elements built from lists of points: counted vertices, the two-point line,
 * and point strings with an orientation for each point. A read takes the display header, then a
 * count checked against the element where one is stored, then 32-bit coordinates divided by the
 * stream's scale. Shapes and lines next add the fractions kept in a vertex linkage, and
 * writePoints takes them off again. Shapes and lines get their dimension from the stream, so it
 * must be set before they are read or written. Every write ends with the linkages.
 */
#include "isffbridge/isff/Shape.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/CheckedIndex.h"
#include "isffbridge/isff/Linkages.h"
#include "isffbridge/isff/Values.h"

#include <type_traits>

namespace {

// The largest count a signed 16-bit word holds. readCount takes the word as signed, so 32768 would
// come back as -32768 and be refused.
constexpr std::int64_t kMaxCount = 32767;

/// The count word, checked against the bytes of the element.
std::size_t readCount(CIsffStream& stream, std::uint64_t itemBytes)
{
    const auto count = static_cast<std::int16_t>(stream.word());
    if (count < 0)
        throw KaError(eInvalidInput, "a negative count");
    // Done before the callers size their arrays, so a corrupt count cannot ask for more items than
    // the element has bytes for. Three 3D vertices of 12 bytes need 36.
    stream.requireInElement(static_cast<std::uint64_t>(count), itemBytes);
    return static_cast<std::size_t>(count);
}

// A stored coordinate: a whole number of units in two words, the high one first, in the design's scale.
double storedCoordinate(const std::uint8_t* bytes, double scale)
{
    // The bytes 01 00 02 00 are the words 1 and 2, which join to 1 * 65536 + 2 = 65538; at a scale
    // of 1000 that is 65.538.
    return isff::wordsToInt(halvex::loadLittle<std::uint16_t>(bytes),
                            halvex::loadLittle<std::uint16_t>(bytes + 2)) /
           scale;
}

// Points of `Dimension` coordinates each; in 2D the third is left as it is.
template <int Dimension>
void decodePoints(const std::uint8_t* bytes, double scale, HN_VERTEX* points, std::size_t count)
{
    // A point takes 8 bytes in 2D and 12 in 3D. The caller must supply bytes and room for all the
    // points, as nothing is checked here.
    for (std::size_t i = 0; i < count; ++i, bytes += 4 * Dimension) {
        points[i].x = storedCoordinate(bytes, scale);
        points[i].y = storedCoordinate(bytes + 4, scale);
        if constexpr (Dimension == 3)
            points[i].z = storedCoordinate(bytes + 8, scale);
    }
}

} // namespace

// A negative count makes an empty shape here, whereas SetPointsCount throws for one.
CIsffShape::CIsffShape(KaDgElement::ElementTypes type, int count)
    : CDispHeader(type, 1), points_(static_cast<std::size_t>(std::max(count, 0)))
{}

CIsffShape::CIsffShape(const CDispHeader& header, int count)
    : CDispHeader(header), points_(static_cast<std::size_t>(std::max(count, 0)))
{}

const HN_VERTEX& CIsffShape::GetPointAt(int index) const
{
    return points_[isff::checkedIndex(points_, index)];
}

void CIsffShape::SetPointAt(int index, const HN_VERTEX& point)
{
    points_[isff::checkedIndex(points_, index)] = point;
}

void CIsffShape::SetPointsCount(int count)
{
    // Tested before the cast, which would turn -1 into a huge size. A count above 32767 is
    // accepted here and refused only by write().
    if (count < 0)
        throw KaError(eInvalidInput, "a negative count");
    points_.resize(static_cast<std::size_t>(count));
}

void CIsffShape::read(CIsffStream& stream)
{
    readDisplayHeader(stream);
    const int dimension = stream.is3D() ? 3 : 2;
    points_.assign(stream.vertexArena(), readCount(stream, 4 * dimension));
    // The count was checked against the element, so the vertices are decoded straight from its bytes.
    const std::uint8_t* bytes = stream.take(points_.size() * 4 * dimension);
    // The dimension is chosen once, outside the loop over the points.
    if (dimension == 3)
        decodePoints<3>(bytes, stream.scale(), points_.data(), points_.size());
    else
        decodePoints<2>(bytes, stream.scale(), points_.data(), points_.size());
    // Must follow the decoding, since the fractions are added to the whole units already in
    // points_.
    isff::addVertexFractions(*getAttribData(), points_.data(), points_.size());
}

// Writes the first count points, which may be fewer than are held: a line passes 2 whatever its
// size. The caller must make sure that many exist.
void CIsffShape::writePoints(CIsffOutStream& stream, std::size_t count) const
{
    // Beside a vertex linkage the whole units are stored, and the linkage keeps the fractions.
    const CVertexAttrib* fractions = isff::vertexFractions(*getAttribData(), points_.size());
    const std::size_t dimension = stream.is3D() ? 3 : 2;
    // In runs through a buffer on the stack, so that writing a shape allocates nothing.
    constexpr std::size_t kRun = 64;
    double coordinates[3 * kRun];
    // 150 points go out in runs of 64, 64 and 22; a count of zero writes nothing.
    for (std::size_t first = 0; first < count; first += kRun) {
        const std::size_t points = std::min(kRun, count - first);
        for (std::size_t i = 0; i < points; ++i) {
            const HN_VERTEX& held = points_[first + i];
            // The fractions are looked up by the index in the whole shape, not in the run.
            const HN_VERTEX point = fractions ? isff::storedUnits(fractions, first + i, held) : held;
            const double values[3] = {point.x, point.y, point.z};
            // Packs the values without gaps, so in 2D z is dropped and point 5 of a run lands at
            // 10 and 11.
            std::copy(values, values + dimension, coordinates + dimension * i);
        }
        stream.scaledInts(coordinates, dimension * points);
    }
}

void CIsffShape::write(CIsffOutStream& stream) const
{
    // Tested before the header goes out, so a shape that is too long writes nothing.
    if (static_cast<std::int64_t>(points_.size()) > kMaxCount)
        throw KaError(eInvalidInput, "too many vertices for one element");
    writeDisplayHeader(stream);
    stream.word(static_cast<std::uint16_t>(points_.size()));
    writePoints(stream, points_.size());
    stream.WriteAttributes(*this);
}

void CIsffLine::read(CIsffStream& stream)
{
    readDisplayHeader(stream);
    // A line stores no count, so the array is set to two points here, whatever size it had before.
    points_.resize(2);
    stream >> points_[0] >> points_[1];
    isff::addVertexFractions(*getAttribData(), points_.data(), points_.size());
}

void CIsffLine::write(CIsffOutStream& stream) const
{
    // Extra points given through SetPointsCount are not written; only the first two are.
    if (points_.size() < 2)
        kaThrowInvalidIndex();
    writeDisplayHeader(stream);
    writePoints(stream, 2);
    stream.WriteAttributes(*this);
}

// Both arrays get the same length, as write() demands; a negative count gives two empty ones.
CIsffPointString2d::CIsffPointString2d(const CDispHeader& header, int count)
    : CDispHeader(header), points(static_cast<std::size_t>(std::max(count, 0))),
      orientations(static_cast<std::size_t>(std::max(count, 0)))
{}

void CIsffPointString2d::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = readDisplayHeader(stream);
    // Each item is 8 bytes of point and 16 of orientation, so 10 items need 240 bytes. One check
    // covers both loops below.
    const std::size_t count = readCount(stream, 8 + 16);
    points.resize(count);
    // The points all come before the first orientation, hence two loops rather than one.
    for (KaGePoint2d& point : points) {
        point.x = stream.int32() / stream.scale();
        point.y = stream.int32() / stream.scale();
    }
    orientations.resize(count);
    for (KaGeMatrix2d& orientation : orientations) {
        orientation(0, 0) = stream.int32();
        orientation(0, 1) = stream.int32();
        orientation(1, 0) = stream.int32();
        orientation(1, 1) = stream.int32();
    }
    // Whatever is left of the body is kept raw, so that write() can put it back in the same place.
    tail_ = readBodyTail(stream, bodyEnd);
}

namespace {

/// The count word of a point string, then its points; the orientations follow.
template <class Point>
void writePointStringPoints(CIsffOutStream& stream, const KaArray<Point>& points)
{
    if (static_cast<std::int64_t>(points.size()) > kMaxCount)
        throw KaError(eInvalidInput, "too many vertices for one element");
    stream.word(static_cast<std::uint16_t>(points.size()));
    for (const Point& point : points) {
        // Decided at compile time, because a 2D point has no z to name.
        if constexpr (std::is_same_v<Point, KaGePoint3d>) {
            const double coordinates[3] = {point.x, point.y, point.z};
            stream.scaledInts(coordinates, 3);
        } else {
            const double coordinates[2] = {point.x, point.y};
            stream.scaledInts(coordinates, 2);
        }
    }
}

void writeStoredInt(CIsffOutStream& stream, double value)
{
    // Orientations are held as doubles but stored as 32-bit integers, with no scale applied,
    // unlike the points.
    stream.int32(isff::storedInt32(value, "an orientation is out of the range of its stored form"));
}

} // namespace

void CIsffPointString2d::write(CIsffOutStream& stream) const
{
    // The element has a single count for both arrays. With 3 points and 2 orientations, a reader
    // would take the next 16 bytes for the third orientation.
    if (orientations.size() != points.size())
        throw KaError(eInvalidInput, "a point string needs one orientation a point");
    writeDisplayHeader(stream);
    writePointStringPoints(stream, points);
    for (const KaGeMatrix2d& orientation : orientations) {
        writeStoredInt(stream, orientation(0, 0));
        writeStoredInt(stream, orientation(0, 1));
        writeStoredInt(stream, orientation(1, 0));
        writeStoredInt(stream, orientation(1, 1));
    }
    stream << tail_;
    stream.WriteAttributes(*this);
}

CIsffPointString3d::CIsffPointString3d(const CDispHeader& header, int count)
    : CDispHeader(header), points(static_cast<std::size_t>(std::max(count, 0))),
      orientations(static_cast<std::size_t>(std::max(count, 0)))
{}

void CIsffPointString3d::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = readDisplayHeader(stream);
    // Here an item is 12 bytes of point and 16 of quaternion, 28 in all.
    const std::size_t count = readCount(stream, 12 + 16);
    points.resize(count);
    for (KaGePoint3d& point : points) {
        point.x = stream.int32() / stream.scale();
        point.y = stream.int32() / stream.scale();
        point.z = stream.int32() / stream.scale();
    }
    orientations.resize(count);
    for (KaGeQuaternion& orientation : orientations) {
        // Stored as z, y, x, w; write() must keep the same order or the rotation changes on a
        // round trip.
        orientation.z = stream.int32();
        orientation.y = stream.int32();
        orientation.x = stream.int32();
        orientation.w = stream.int32();
    }
    tail_ = readBodyTail(stream, bodyEnd);
}

void CIsffPointString3d::write(CIsffOutStream& stream) const
{
    if (orientations.size() != points.size())
        throw KaError(eInvalidInput, "a point string needs one orientation a point");
    writeDisplayHeader(stream);
    writePointStringPoints(stream, points);
    for (const KaGeQuaternion& orientation : orientations) {
        writeStoredInt(stream, orientation.z);
        writeStoredInt(stream, orientation.y);
        writeStoredInt(stream, orientation.x);
        writeStoredInt(stream, orientation.w);
    }
    // The tail goes between the orientations and the linkages, where read() found it.
    stream << tail_;
    stream.WriteAttributes(*this);
}
