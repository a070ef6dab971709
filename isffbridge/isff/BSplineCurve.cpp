/*
 * Keeps a B-spline curve as a parameter word and arrays of poles, knots and weights, and moves it
 * to and from the design stream. Knots and weights stay in memory as the file's 32-bit integers,
 * so the getters divide by kFraction and the setters scale back. Reading takes the knot, pole and
 * weight elements in that order, and writing keeps it. The array sizes are set independently of
 * one another and of the rational flag.
 */
#include "isffbridge/isff/BSplineCurve.h"

#include "isffbridge/isff/BSplineParts.h"
#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/CheckedIndex.h"

#include <cmath>

namespace {

using isff::checkedIndex;

using namespace isff::bspline;

constexpr const char* kMissing = "a B-spline curve lacks one of its elements";

} // namespace

HN_VERTEX CIsffBSplineCurve::GetPoleAt(int index) const
{
    return poles_[checkedIndex(poles_, index)];
}

double CIsffBSplineCurve::GetKnotAt(int index) const
{
    return knots_[checkedIndex(knots_, index)] / kFraction;
}

double CIsffBSplineCurve::GetWeightAt(int index) const
{
    return weights_[checkedIndex(weights_, index)] / kFraction;
}

void CIsffBSplineCurve::SetPolesCount(int count)
{
    poles_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void CIsffBSplineCurve::SetWeightsCount(int count)
{
    // Added weights are 0, not 1, and write pads just the poles past the end of this array, so a
    // caller that grows it must set the new weights.
    weights_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void CIsffBSplineCurve::SetKnotsCount(int count)
{
    knots_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void CIsffBSplineCurve::SetOrder(unsigned char order)
{
    // The low four bits hold the order less 2, so orders 2 to 17 fit: order 4 is stored as 2.
    parameters_ = static_cast<std::uint16_t>((parameters_ & ~kOrderBits) | ((order - 2) & kOrderBits));
}

void CIsffBSplineCurve::SetCurveType(unsigned char type)
{
    parameters_ = static_cast<std::uint16_t>((parameters_ & 0x00FF) | type << 8);
}

void CIsffBSplineCurve::SetPoleAt(int index, const HN_VERTEX& pole)
{
    const int count = GetPolesCount();
    if (count == 0)
        kaThrowInvalidIndex();
    // With 5 poles, index 7 goes to pole 2 on a closed curve and to pole 4 on an open one; index
    // -1 throws on the closed curve and goes to pole 0 on the open one.
    if (IsClosed())
        index %= count; // the remainder keeps the sign of the index
    else
        index = std::clamp(index, 0, count - 1);
    poles_[checkedIndex(poles_, index)] = pole;
}

void CIsffBSplineCurve::SetKnotAt(int index, double knot)
{
    knots_[checkedIndex(knots_, index)] = storedFraction(knot);
}

void CIsffBSplineCurve::SetWeightAt(int index, double weight)
{
    weights_[checkedIndex(weights_, index)] = storedFraction(weight);
}

void CIsffBSplineCurve::read(CIsffStream& stream)
{
    readDisplayHeader(stream);
    stream.int32();
    parameters_ = stream.word();
    const std::uint16_t poleCount = stream.word();
    const std::uint16_t knotCount = stream.word();

    CRecHeader* next = stream.GetNextRecHeader();
    const bool hasKnots = next->GetType() == kKnots;
    // Knots are optional, so this only looked ahead; the element goes back for component to read
    // as knots or poles.
    if (next->GetType() != CRecHeader::kEndOfDesignType)
        stream.handBack();
    if (hasKnots) {
        component(stream, kKnots, kMissing);
        readInts(stream, knots_, knotCount);
    }

    CDisplayHeaderOnly poles = component(stream, kPoles, kMissing);
    stream.word();
    const std::uint64_t vertexBytes = stream.is3D() ? 12 : 8;
    // Checked before the resize, so a count that passes the element's end throws without sizing
    // the array; 100 poles in 3D need 1200 bytes.
    stream.requireInElement(poleCount, vertexBytes);
    poles_.resize(poleCount);
    for (HN_VERTEX& pole : poles_)
        stream >> pole;
    storedPoles_.addFractions(*poles.getAttribData(), poles_);

    if (IsRational()) {
        component(stream, kWeights, kMissing);
        readInts(stream, weights_, poles_.size());
    }
}

void CIsffBSplineCurve::write(CIsffOutStream& stream) const
{
    if (poles_.size() > isff::kMaxWord || knots_.size() > isff::kMaxWord)
        throw KaError(eInvalidInput, "a B-spline curve is too long for the design format");
    writeDisplayHeader(stream);
    const std::uint64_t lengthAt = stream.GetFilePosition();
    stream.int32(0);
    stream.word(parameters_);
    stream.word(static_cast<std::uint16_t>(poles_.size()));
    stream.word(static_cast<std::uint16_t>(knots_.size()));
    stream.WriteAttributes(*this);

    ComponentWriter components(stream, *this, ComponentWriter::Deleted::kKept);
    if (!knots_.empty())
        components.write(kKnots, [&] {
            for (const std::int32_t knot : knots_)
                stream.int32(knot);
        });
    components.write(kPoles, [&] {
        stream.word(static_cast<std::uint16_t>(poles_.size()));
        for (std::size_t i = 0; i < poles_.size(); ++i)
            stream << storedPoles_.toWrite(poles_, i);
    });
    // A rational curve reads one weight for each pole. Poles beyond the weights held, as on a curve
    // made rational after it was read, get weights of 1; without them the curve would not read back.
    if (IsRational())
        components.write(kWeights, [&] {
            for (const std::int32_t weight : weights_)
                stream.int32(weight);
            for (std::size_t i = weights_.size(); i < poles_.size(); ++i)
                stream.int32(kUnitWeight);
        });
    components.finish();
    // The length counts the 16-bit words after its own four bytes, components included: with the
    // field at 100 and the end at 400 it is 148.
    stream.patchInt(lengthAt, static_cast<std::uint32_t>((stream.GetFilePosition() - lengthAt - 4) / 2));
}
