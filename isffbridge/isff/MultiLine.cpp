/*
 * Holds a multiline in memory: its lines, points with their breaks, patterns and custom styles,
 * behind indexed accessors. Array access goes through checkedIndex or an explicit bound test. The
 * three setters of line, point and break counts resize the vectors that the accessors then index,
 * so a count is set before its entries are filled. Custom styles are made on demand in a
 * separately allocated array, which the copy constructor duplicates style by style.
 */
#include "isffbridge/isff/MultiLine.h"

#include "isffbridge/isff/CheckedIndex.h"
#include "isffbridge/isff/StoredPoints.h"

namespace {

using isff::checkedIndex;

constexpr std::uint8_t kNewThirdByte = 2;
constexpr std::uint16_t kNewFourthWord = 32768;
constexpr std::int32_t kNewCarriedInt = 2147483647;
constexpr std::uint8_t kStyleWordsToFollow = 3;

} // namespace

CIsffMultiLine::CIsffMultiLine() : CDispHeader(KaDgElement::kMultiLine, 1)
{
    // These three values apply to a new multiline only; one made from a record header starts with
    // zeros here, which read then replaces.
    carriedBytes_[2] = kNewThirdByte;
    carriedWords8_[3] = kNewFourthWord;
    carriedInt_ = kNewCarriedInt;
}

CIsffMultiLine::CIsffMultiLine(const CRecHeader& header) : CDispHeader(header) {}

// Copying is written out because styles_ is a unique_ptr and cannot be copied by itself. A member
// added to the class must be added to this list too, or clone loses its value.
CIsffMultiLine::CIsffMultiLine(const CIsffMultiLine& other)
    : CDispHeader(other), startCapAngle_(other.startCapAngle_), endCapAngle_(other.endCapAngle_),
      carriedBytes_(other.carriedBytes_), fillColour_(other.fillColour_), flags_(other.flags_),
      carriedWords5_(other.carriedWords5_), startCap_(other.startCap_), endCap_(other.endCap_),
      joints_(other.joints_), carriedWords8_(other.carriedWords8_), carriedInt_(other.carriedInt_),
      assocId_(other.assocId_), lines_(other.lines_), points_(other.points_), patterns_(other.patterns_)
{
    if (!other.styles_)
        return;
    styles_ = std::make_unique<std::array<std::unique_ptr<CCustStyleAttrib>, kStyles>>();
    for (int i = 0; i < kStyles; ++i) {
        if (const CCustStyleAttrib* source = (*other.styles_)[i].get())
            (*styles_)[i] = std::make_unique<CCustStyleAttrib>(*source);
    }
}

void CIsffMultiLine::SetFillColor(int colour)
{
    // A negative colour turns the fill off and stores 0, after which GetFillColor answers -1;
    // colour 0 is a real fill colour.
    SetFillOn(colour >= 0);
    fillColour_ = static_cast<std::uint8_t>(colour < 0 ? 0 : colour);
}

CIsffMultiLine::MLPoint& CIsffMultiLine::point(int i)
{
    return points_[checkedIndex(points_, i)];
}

const CIsffMultiLine::MLPoint& CIsffMultiLine::point(int i) const
{
    return points_[checkedIndex(points_, i)];
}

const HN_VERTEX_A& CIsffMultiLine::GetPointAt(int i, HN_COORD_MODE& mode) const
{
    const MLPoint& stored = point(i);
    mode = stored.flags & isff::kPointModeBits;
    return stored.vertex;
}

void CIsffMultiLine::SetPointAt(int i, const HN_VERTEX_A& vertex, HN_COORD_MODE mode)
{
    MLPoint& stored = point(i);
    stored.vertex = vertex;
    // Only the mode bits are replaced, so the other point flags survive a move of the vertex.
    stored.flags =
        static_cast<std::uint16_t>((stored.flags & ~isff::kPointModeBits) | (mode & isff::kPointModeBits));
}

void CIsffMultiLine::SetPointsCount(int count)
{
    // A negative count empties the array. Counts above 255 are accepted here, but write throws on
    // them.
    points_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void CIsffMultiLine::GetLineAt(int i, ML_LINE_SYMBOLOGY& symbology, double& distance) const
{
    const LineDef& line = lines_[checkedIndex(lines_, i)];
    symbology = line.symbology;
    distance = line.distance;
}

void CIsffMultiLine::SetLineAt(int i, const ML_LINE_SYMBOLOGY& symbology, double distance)
{
    // The braces follow the member order of LineDef, distance first, which is the reverse of the
    // parameters.
    lines_[checkedIndex(lines_, i)] = {distance, symbology};
}

void CIsffMultiLine::SetLinesCount(int count)
{
    lines_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

I_dgMultiLine::ML_BREAK* CIsffMultiLine::GetBreakAt(int pointIndex, int i)
{
    std::vector<ML_BREAK>& breaks = point(pointIndex).breaks;
    // The pointer leads into the vector, so resizing the breaks or the points can leave it
    // dangling.
    return &breaks[checkedIndex(breaks, i)];
}

int CIsffMultiLine::GetBreaksNumber(unsigned pointIndex)
{
    // A negative index passed in turns into a huge unsigned value and so also yields 0.
    return pointIndex < points_.size() ? static_cast<int>(points_[pointIndex].breaks.size()) : 0;
}

void CIsffMultiLine::SetBreaksArraySizeAt(int pointIndex, int count)
{
    if (count < 0)
        kaThrowInvalidIndex();
    point(pointIndex).breaks.resize(static_cast<std::size_t>(count));
}

I_dgPatternAttrib* CIsffMultiLine::GetPatternAttribAt(unsigned char i) const
{
    if (i >= patterns_.size())
        kaThrowInvalidIndex();
    return const_cast<CPatternAttrib*>(&patterns_[i]);
}

CCustStyleAttrib* CIsffMultiLine::style(int i) const
{
    if (!styles_ || i < 0 || i >= kStyles)
        return nullptr;
    return (*styles_)[static_cast<std::size_t>(i)].get();
}

I_dgCustStyleAttrib* CIsffMultiLine::GetCustomStyle(int i) const
{
    return style(i);
}

I_dgCustStyleAttrib* CIsffMultiLine::CreateCustomStyle(int i)
{
    if (i < 0 || i >= kStyles)
        kaThrowInvalidIndex();
    if (!styles_)
        styles_ = std::make_unique<std::array<std::unique_ptr<CCustStyleAttrib>, kStyles>>();
    // Each style has its own allocation, so pointers handed out earlier stay valid when others are
    // made.
    auto& entry = (*styles_)[static_cast<std::size_t>(i)];
    if (!entry)
        entry = std::make_unique<CCustStyleAttrib>(CBaseAttrib::kUserLinkage, kStyleWordsToFollow,
                                                   kCustomStyleLinkage);
    return entry.get();
}
