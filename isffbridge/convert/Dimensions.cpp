/*
 * Builds a complete dimension element from a stored dimension record. The conversion routine at
 * the end creates the object for the stored type, then has helpers fill in points, flags,
 * rotation, geometry and text. Two orders matter: the class properties come before the points
 * because they decide the points' justification, and the scale factor comes before the text
 * format, which multiplies it. Most settings are bit fields of two words, the dimension's flags
 * and the flags of its text settings, so a helper must be given the right one.
 */
#include "isffbridge/convert/Dimensions.h"

#include "host/root/KaError.h"
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/Values.h"

#include <cmath>

namespace Dgn7to8 {

namespace {

using Flags = I_dgDimension::FLAGS;

constexpr unsigned kPlainPoint = 0, kAssociativePoint = 1, kRelativePoint = 2;
// Equals 2^31 - 16. Offsets at or beyond this bound, in either direction, count as not stored.
constexpr double kNoOffsetBound = 2147483632.0;
constexpr double kFirstOffset = 1.0;
constexpr unsigned kAllPointsJustification = 4;
constexpr double kUnitLengthTolerance = 1e-10;

// An associative point is placed where its association leads already here, so that one inside a
// cell or of a dimension without an id moves too; one that cannot be resolved keeps the coordinates
// the design stores for it, and the association pass decides on the dimension.
KaGePoint3d positionOf(const DG7Context& context, const HN_VERTEX_A& vertex, unsigned kind)
{
    // Plain and relative points, and associative ones with association type 0, use the stored
    // coordinates and never ask the context.
    if (kind != kAssociativePoint || vertex.assoc.assocType == 0)
        return ConvertPoint3D(vertex);
    try {
        return context.GetAbsoluteVertex(vertex, static_cast<HN_COORD_MODE>(kind));
    } catch (const KaError&) {
        return ConvertPoint3D(vertex);
    }
}

KaDgDimPoint newPoint(const DG7Context& context, const HN_VERTEX_A& vertex, I_dgDimension::POINT_FLAGS flags)
{
    KaDgDimPoint point;
    const unsigned kind = bitField(flags, 0, 2);
    // The kind is a two-bit field, so 3 is the one value refused here; it aborts the whole
    // dimension, not just the point.
    if (kind != kPlainPoint && kind != kAssociativePoint && kind != kRelativePoint)
        throw KaError(eInvalidInput);
    // A relative point is only marked as such; its coordinates are passed on as stored.
    if (kind == kRelativePoint)
        point.setRelative(1);
    point.setPoint(positionOf(context, vertex, kind));
    return point;
}

// A point without an offset of its own sits half way to the point before it, as the design stores
// both; the first at 1.
double offsetOf(const I_dgDimension& stored, int index, const KaGePoint3d& at, const KaGePoint3d& previous)
{
    const double offset = stored.GetOffsetToDimLineAt(index);
    if (offset > -kNoOffsetBound && offset < kNoOffsetBound)
        return offset;
    if (index == 0)
        return kFirstOffset;
    // If the point before lies 10 units away, the offset becomes 5.
    return at.distanceTo(previous) / 2;
}

void setTexts(KaDgDimPoint& point, const I_dgDimension::CUSTOM_STRINGS& texts)
{
    using Setter = void (KaDgDimPoint::*)(KaString);
    // Pairs a stored string index with its setter: 0 to 2 are the primary text with its top and
    // bottom tolerance, 3 to 5 the same for the secondary one.
    static constexpr std::pair<int, Setter> kTexts[] = {
        {0, &KaDgDimPoint::setPrimaryText},
        {3, &KaDgDimPoint::setSecondaryText},
        {1, &KaDgDimPoint::setPrimaryTopToleranceText},
        {2, &KaDgDimPoint::setPrimaryBottomToleranceText},
        {4, &KaDgDimPoint::setSecondaryTopToleranceText},
        {5, &KaDgDimPoint::setSecondaryBottomToleranceText},
    };
    for (const auto& [index, setter] : kTexts)
        if (!texts.strings[index].empty())
            (point.*setter)(texts.strings[index]);
}

void addPoints(const DG7Context& context, const I_dgDimension& stored, KaDgDimension& dimension,
               bool justifyAllWith4)
{
    KaGePoint3d previous;
    for (int i = 0; i < stored.GetPointsCount(); ++i) {
        I_dgDimension::POINT_FLAGS flags = 0;
        const HN_VERTEX_A& vertex = stored.GetPointAt(i, flags);
        KaDgDimPoint point = newPoint(context, vertex, flags);
        // The offset is measured between stored coordinates, not between the resolved positions
        // that associative points may have been given.
        const KaGePoint3d at = ConvertPoint3D(vertex);
        point.setOffsetToDimLine(offsetOf(stored, i, at, previous));
        // Updated only after the offset is computed; otherwise the distance would be from the
        // point to itself, and the fallback offset 0.
        previous = at;
        point.setUseAltSymbologyFlag(bitOf(flags, 8));
        // The class properties can override the justification in bits 10 to 12 of the point flags
        // with 4 for all points.
        point.setJustification(justifyAllWith4 ? kAllPointsJustification : bitField(flags, 10, 3));
        I_dgDimension::CUSTOM_STRINGS texts;
        stored.GetCustomTextStringsAt(i, texts);
        setTexts(point, texts);
        dimension.addPoint(point);
    }
}

unsigned arrowHeadOf(Flags flags)
{
    // Bits 20 and 21 count the other way from the arrow head: 0 gives 2, 1 gives 1, and both 2 and
    // 3 give 0.
    static constexpr unsigned kArrowHeads[] = {2, 1, 0, 0};
    return kArrowHeads[bitField(flags, 20, 2)];
}

void setDimensionFlags(const I_dgDimension& stored, Flags flags, std::uint32_t textFlags,
                       KaDgDimension& dimension)
{
    dimension.setTermMode(bitField(flags, 24, 2));
    dimension.setStackFractFlag(bitOf(flags, 57));
    dimension.setThousandCommaFlag(false);
    dimension.setHorizontalFlag(bitOf(textFlags, 3));
    dimension.setEmbedFlag(bitOf(textFlags, 2));
    dimension.setJoinerFlag(bitOf(flags, 10));
    const LineSymbology symbology = SplitLineSymbology(stored.GetExtLineSymb());
    dimension.setExtensionLineSymbology(static_cast<unsigned>(symbology.style), symbology.weight,
                                        symbology.colour);
    dimension.setArrowHead(arrowHeadOf(flags));
    dimension.setToleranceFlag(bitOf(flags, 15));
    dimension.setTolmodeFlag(bitOf(flags, 16));
}

bool isUnitLength(double x, double y)
{
    // Compares the squared length with 1, which avoids a square root.
    return std::abs(x * x + y * y - 1) <= kUnitLengthTolerance;
}

// A singular planar rotation keeps a row of unit length and rebuilds the other from it.
void repairPlanarBlock(KaGeMatrix3d& m)
{
    // The second row is tried first and wins if both have unit length. The rebuilt row is
    // perpendicular and gives a determinant of 1: a second row of (-1, 0) yields a first row of
    // (0, 1). If neither row is usable, the block becomes the identity. The third row and column
    // are not touched.
    if (isUnitLength(m(1, 0), m(1, 1))) {
        m(0, 0) = m(1, 1), m(0, 1) = -m(1, 0);
    } else if (isUnitLength(m(0, 0), m(0, 1))) {
        m(1, 0) = -m(0, 1), m(1, 1) = m(0, 0);
    } else {
        m(0, 0) = 1, m(0, 1) = 0, m(1, 0) = 0, m(1, 1) = 1;
    }
}

void setRotation(I_dgDimension& stored, KaDgDimension& dimension)
{
    KaGeMatrix3d m = ConvertMatrix3D(stored.GetRotationMatrix());
    // A 3D dimension stores its rotation as a quaternion and returns before the planar repair,
    // which applies to 2D dimensions only.
    if (stored.is3dDimension()) {
        KaGeQuaternion rotation;
        rotation.set(m);
        dimension.setRotation3d(rotation);
        return;
    }
    if (m.isSingular(KaGeContext::gTol))
        repairPlanarBlock(m);
    // The 2D matrix is also 3 by 3, so all nine values are copied, not just the planar block.
    KaGeMatrix2d planar;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            planar(row, column) = m(row, column);
    dimension.setRotation2d(planar);
}

void setGeometry(const I_dgDimension& stored, KaDgDimension& dimension)
{
    const I_dgDimension::PARAM_GEOMETRY& values = stored.GetParamGeometry();
    // Starts from the dimension's present geometry, so values not set below survive the
    // write-back.
    KaDgDimGeometry geometry = dimension.getGeometry();
    geometry.setWitnessLineOffset(values.witnessOffset);
    geometry.setWitnessLineExtend(values.witnessExtend);
    geometry.setTextLift(values.textLift);
    geometry.setTextMargin(values.textMargin);
    geometry.setMargin(values.margin);
    geometry.setTerminatorWidth(values.terminatorWidth);
    geometry.setTerminatorHeight(values.terminatorHeight);
    geometry.setStackOffset(values.stackOffset);
    geometry.setCenterSize(values.centerSize);
    dimension.setGeometry(geometry);
}

void setTextInfo(const I_dgDimension::TEXT_SETTINGS& text, KaDgDimension& dimension)
{
    KaDgDimTextInfo info = dimension.getTextInfo();
    info.setWidth(text.width);
    info.setHeight(text.height);
    info.setFontEntryId(text.font);
    // Colour and weight are stored even when bits 9 and 10 say not to use them; the use flags
    // carry that choice separately.
    info.setColorIndex(text.colour);
    info.setUseColorFlag(bitOf(text.flags, 9));
    info.setWeight(bitField(text.flags, 5, 4));
    info.setUseWeightFlag(bitOf(text.flags, 10));
    dimension.setTextInfo(info);
}

void setFrameAndNumberFlags(Flags flags, std::uint32_t textFlags, KaDgDimension& dimension)
{
    constexpr unsigned kNoFrame = 0, kBox = 1, kCapsule = 2;
    const unsigned frame = bitField(textFlags, 0, 2);
    // The field can also hold 3, in which case both frame flags keep the values they had.
    if (frame == kNoFrame || frame == kBox || frame == kCapsule) {
        dimension.setBoxTextFlag(frame == kBox);
        dimension.setCapsuleTextFlag(frame == kCapsule);
    }
    dimension.setUnderlineTextFlag(bitOf(textFlags, 4));
    dimension.setDualFlag(bitOf(flags, 14));
    dimension.setLeadingZerosFlag(bitOf(flags, 11));
    dimension.setTrailingZerosFlag(bitOf(flags, 12));
    dimension.setLeadingZero2Flag(bitOf(flags, 26));
    dimension.setTrailingZeros2Flag(bitOf(flags, 27));
}

} // namespace

KaSmartPtr<KaDgElement> ConvertDimension(DG7Context* context, I_dgRecHeader* record)
{
    if (!context || !record)
        throw KaError(eInvalidInput);
    auto& stored = entityOf<I_dgDimension>(record);
    const Flags flags = stored.GetFlags();
    I_dgDimension::TEXT_SETTINGS text;
    stored.GetTextSettings(text);
    KaSmartPtr<KaDgDimension> dimension = createDimension(stored.GetDimensionType());
    // A type without a class gives a null result rather than an error, so the caller has to expect
    // it; missing arguments do throw.
    if (!dimension)
        return nullptr;
    dimension->setAlignment(bitField(flags, 18, 2));
    bool justifyAllWith4 = false;
    // Must run before the points are added, since it decides whether they use their own
    // justification.
    ConvertDimensionTypeFlags(dimension, stored, justifyAllWith4);
    addPoints(*context, stored, *dimension, justifyAllWith4);
    // Has to come before the text format, which multiplies this factor; set afterwards, it would
    // wipe out the unit adjustment.
    dimension->setScaleFactor(stored.GetUnitsScaleFactor());
    convertTextFormat(*context, stored, *dimension);
    dimension->setUnnamedValue(0);
    setDimensionFlags(stored, flags, text.flags, *dimension);
    convertOptions(stored, *dimension);
    setRotation(stored, *dimension);
    setGeometry(stored, *dimension);
    setTextInfo(text, *dimension);
    setFrameAndNumberFlags(flags, text.flags, *dimension);
    return kaCast<KaDgElement>(dimension);
}

} // namespace Dgn7to8
