#include "isffbridge/isff/BSplineSurface.h"

#include "isffbridge/isff/BSplineParts.h"
#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/CheckedIndex.h"

#include <algorithm>

namespace {

using isff::checkedIndex;

using namespace isff::bspline;

constexpr const char* kMissing = "a B-spline surface lacks one of its elements";

constexpr double kFar = 1e15;
constexpr std::size_t kBoundaryPointsPerElement = 151;
constexpr std::uint16_t kVHighByte = 0xB2;

/// Whether the next element is of the type; it stays to be read.
bool nextIs(CIsffStream& stream, unsigned type)
{
    CRecHeader* header = stream.GetNextRecHeader();
    const bool match = header->GetType() == type;
    if (header->GetType() != CRecHeader::kEndOfDesignType)
        stream.handBack();
    return match;
}

} // namespace

I_dgBSplineSurface::FLAGS CIsffBSplineSurface::GetFlags() const
{
    const unsigned orderU = (parameterU_ & 0xF) + 2, orderV = (parameterV_ & 0xF) + 2;
    const unsigned flags = (parameterU_ >> 4 & 0xF) << 10 | (parameterV_ >> 7 & 1) << 14;
    return static_cast<FLAGS>(orderU | orderV << 5 | flags);
}

void CIsffBSplineSurface::SetFlags(FLAGS flags)
{
    parameterU_ = static_cast<std::uint16_t>(((flags + 14) & 0xF) | (flags >> 10 & 0xF) << 4);
    parameterV_ =
        static_cast<std::uint16_t>((((flags >> 5) + 14) & 0xF) | (flags >> 14 & 1) << 7 | kVHighByte << 8);
}

void CIsffBSplineSurface::SetRules_UV(unsigned short u, unsigned short v)
{
    rulesU_ = u;
    rulesV_ = v;
}

void CIsffBSplineSurface::GetPolesWeightsArrayExt_UV(unsigned short& nu, unsigned short& nv) const
{
    nu = static_cast<unsigned short>(poles_[checkedIndex(poles_, 0)].size());
    nv = static_cast<unsigned short>(poles_.size());
}

const HN_VERTEX& CIsffBSplineSurface::GetPoleAt_UV(unsigned short u, unsigned short v) const
{
    const auto& row = poles_[checkedIndex(poles_, v)];
    return row[checkedIndex(row, u)];
}

double CIsffBSplineSurface::GetWeightAt_UV(unsigned short u, unsigned short v) const
{
    if (weights_.empty())
        return 1.0;
    const auto& row = weights_[checkedIndex(weights_, v)];
    return row[checkedIndex(row, u)] / kFraction;
}

void CIsffBSplineSurface::GetKnotsCount_UV(unsigned short& nu, unsigned short& nv) const
{
    nu = static_cast<unsigned short>(knotsU_.size());
    nv = static_cast<unsigned short>(knotsV_.size());
}

unsigned short CIsffBSplineSurface::GetBoundaryVerticesCount(unsigned short boundary) const
{
    return static_cast<unsigned short>(boundaries_[checkedIndex(boundaries_, boundary)].size());
}

void CIsffBSplineSurface::GetBoundaryVertex(unsigned short boundary, unsigned short index, double& u,
                                            double& v) const
{
    const auto& points = boundaries_[checkedIndex(boundaries_, boundary)];
    const BOUND_VERTEX& point = points[checkedIndex(points, index)];
    u = point.u / kFraction;
    v = point.v / kFraction;
}

double CIsffBSplineSurface::GetUKnotAt(unsigned short index) const
{
    return knotsU_[checkedIndex(knotsU_, index)] / kFraction;
}

double CIsffBSplineSurface::GetVKnotAt(unsigned short index) const
{
    return knotsV_[checkedIndex(knotsV_, index)] / kFraction;
}

void CIsffBSplineSurface::SetPolesWeightsArrayExt_UV(unsigned short nu, unsigned short nv)
{
    poles_.resize(nv);
    weights_.resize(nv);
    for (auto& row : poles_)
        row.resize(nu);
    for (auto& row : weights_)
        row.resize(nu);
}

void CIsffBSplineSurface::SetPoleAt_UV(unsigned short u, unsigned short v, const HN_VERTEX& pole)
{
    auto& row = poles_[checkedIndex(poles_, v)];
    row[checkedIndex(row, u)] = pole;
}

void CIsffBSplineSurface::SetWeightAt_UV(unsigned short u, unsigned short v, double weight)
{
    auto& row = weights_[checkedIndex(weights_, v)];
    row[checkedIndex(row, u)] = storedFraction(weight);
}

void CIsffBSplineSurface::SetKnotsCount_UV(unsigned short nu, unsigned short nv)
{
    knotsU_.resize(nu);
    knotsV_.resize(nv);
}

void CIsffBSplineSurface::SetUKnotAt(unsigned short index, double knot)
{
    knotsU_[checkedIndex(knotsU_, index)] = storedFraction(knot);
}

void CIsffBSplineSurface::SetVKnotAt(unsigned short index, double knot)
{
    knotsV_[checkedIndex(knotsV_, index)] = storedFraction(knot);
}

void CIsffBSplineSurface::SetBoundaryVerticesCount(unsigned short boundary, unsigned short count)
{
    boundaries_[checkedIndex(boundaries_, boundary)].resize(count);
}

void CIsffBSplineSurface::SetBoundaryVertex(unsigned short boundary, unsigned short index, const double& u,
                                            const double& v)
{
    auto& points = boundaries_[checkedIndex(boundaries_, boundary)];
    points[checkedIndex(points, index)] = {storedFraction(u), storedFraction(v)};
}

void CIsffBSplineSurface::read(CIsffStream& stream)
{
    readDisplayHeader(stream);
    stream.int32();
    parameterU_ = stream.word();
    const std::uint16_t polesU = stream.word(), knotsU = stream.word();
    rulesU_ = stream.word();
    parameterV_ = stream.word();
    const std::uint16_t rows = stream.word(), knotsV = stream.word();
    rulesV_ = stream.word();
    boundaries_.resize(stream.word());

    if (knotsU + knotsV > 0) {
        component(stream, kKnots, kMissing);
        stream.requireInElement(std::uint64_t(knotsU) + knotsV, 4);
        readInts(stream, knotsU_, knotsU);
        readInts(stream, knotsV_, knotsV);
    }
    while (nextIs(stream, kBoundary)) {
        component(stream, kBoundary, kMissing);
        const std::uint16_t number = stream.word(), count = stream.word();
        auto& points = boundaries_[checkedIndex(boundaries_, std::size_t(number) - 1)];
        stream.requireInElement(count, 8);
        for (std::uint16_t i = 0; i < count; ++i)
            points.push_back({stream.int32(), stream.int32()});
    }
    poles_.resize(rows);
    storedPoles_.assign(rows, {});
    weights_.resize(isRational() ? rows : 0);
    // Without rows, or without a pole element next, the surface ends here and the element is the loop's.
    if (rows == 0 || !nextIs(stream, kPoles))
        return;
    for (std::size_t row = 0; row < rows; ++row) {
        CDisplayHeaderOnly poles = component(stream, kPoles, kMissing);
        const std::uint16_t count = stream.word();
        stream.requireInElement(count, stream.is3D() ? 12 : 8);
        poles_[row].resize(count);
        for (HN_VERTEX& pole : poles_[row])
            stream >> pole;
        storedPoles_[row].addFractions(*poles.getAttribData(), poles_[row]);
        if (isRational()) {
            component(stream, kWeights, kMissing);
            readInts(stream, weights_[row], polesU);
        }
    }
}

void CIsffBSplineSurface::write(CIsffOutStream& stream) const
{
    const std::size_t polesU = poles_.empty() ? 0 : poles_[0].size();
    for (const std::size_t count :
         {polesU, poles_.size(), knotsU_.size(), knotsV_.size(), boundaries_.size()}) {
        if (count > isff::kMaxWord)
            throw KaError(eInvalidInput, "a B-spline surface is too long for the design format");
    }
    writeDisplayHeader(stream);
    const std::uint64_t lengthAt = stream.GetFilePosition();
    stream.int32(0);
    for (const std::size_t word :
         {std::size_t(parameterU_), polesU, knotsU_.size(), std::size_t(rulesU_), std::size_t(parameterV_),
          poles_.size(), knotsV_.size(), std::size_t(rulesV_), boundaries_.size()})
        stream.word(static_cast<std::uint16_t>(word));
    stream.WriteAttributes(*this);

    ComponentWriter components(stream, *this, ComponentWriter::Deleted::kCleared);
    if (!knotsU_.empty() || !knotsV_.empty())
        components.write(kKnots, [&] {
            for (const auto* knots : {&knotsU_, &knotsV_})
                for (const std::int32_t knot : *knots)
                    stream.int32(knot);
        });
    for (std::size_t b = 0; b < boundaries_.size(); ++b) {
        for (std::size_t first = 0; first < boundaries_[b].size(); first += kBoundaryPointsPerElement) {
            const std::size_t count = std::min(kBoundaryPointsPerElement, boundaries_[b].size() - first);
            components.write(kBoundary, [&] {
                stream.word(static_cast<std::uint16_t>(b + 1));
                stream.word(static_cast<std::uint16_t>(count));
                for (std::size_t i = first; i < first + count; ++i) {
                    stream.int32(boundaries_[b][i].u);
                    stream.int32(boundaries_[b][i].v);
                }
            });
        }
    }
    HN_VERTEX surfaceLow, surfaceHigh;
    GetRange(surfaceLow, surfaceHigh);
    for (std::size_t row = 0; row < poles_.size(); ++row) {
        if (poles_[row].size() > isff::kMaxWord)
            throw KaError(eInvalidInput, "a B-spline surface is too long for the design format");
        // An empty row has an empty range, which the stored form can hold.
        HN_VERTEX low{kFar, kFar, kFar}, high{-kFar, -kFar, -kFar};
        if (poles_[row].empty())
            low = high = HN_VERTEX{};
        for (const HN_VERTEX& pole : poles_[row]) {
            low = {std::min(low.x, pole.x), std::min(low.y, pole.y), std::min(low.z, pole.z)};
            high = {std::max(high.x, pole.x), std::max(high.y, pole.y), std::max(high.z, pole.z)};
        }
        components.setRange(low, high);
        components.write(kPoles, [&] {
            stream.word(static_cast<std::uint16_t>(poles_[row].size()));
            for (std::size_t i = 0; i < poles_[row].size(); ++i)
                stream << (row < storedPoles_.size() ? storedPoles_[row].toWrite(poles_[row], i)
                                                     : poles_[row][i]);
        });
        components.setRange(surfaceLow, surfaceHigh);
        // A rational surface reads a weight element after every row of poles. One that was made
        // rational without a weight grid holds weights of 1, as it reports them; they are written so,
        // since without them the surface would not read back at all.
        if (isRational() && row < weights_.size())
            components.write(kWeights, [&] {
                for (const std::int32_t weight : weights_[row])
                    stream.int32(weight);
            });
        else if (isRational() && weights_.empty())
            components.write(kWeights, [&] {
                for (std::size_t i = 0; i < polesU; ++i)
                    stream.int32(kUnitWeight);
            });
    }
    components.finish();
    stream.patchInt(lengthAt, static_cast<std::uint32_t>((stream.GetFilePosition() - lengthAt - 4) / 2));
}
