#include "isffbridge/convert/Dispatch.h"

#include "isffbridge/convert/Lines.h"

namespace Dgn7to8 {

namespace {

using RecordConverter = KaSmartPtr<KaDgElement> (*)(I_dgRecHeader* record);

template <RecordConverter Convert2d, RecordConverter Convert3d>
KaSmartPtr<KaDgElement> byDimension(ConvertCall& call)
{
    return call.is3d ? Convert3d(call.record) : Convert2d(call.record);
}

template <RecordConverter Convert>
KaSmartPtr<KaDgElement> recordOnly(ConvertCall& call)
{
    return Convert(call.record);
}

KaSmartPtr<KaDgElement> fileHeader(ConvertCall& call)
{
    ConvertFileHeader(call.record, call.database);
    return nullptr;
}

// Each family of elements adds its rows here.
const DispatchRow kRows[] = {
    {KaDgElement::kLine, byDimension<ConvertLine2D, ConvertLine3D>},
    {KaDgElement::kLineString, byDimension<ConvertMultiVertices2D, ConvertMultiVertices3D>},
    {KaDgElement::kShape, byDimension<ConvertMultiVertices2D, ConvertMultiVertices3D>},
    {KaDgElement::kDesignFileHeader, fileHeader},
    {KaDgElement::kCurve, byDimension<ConvertMultiVertices2D, ConvertMultiVertices3D>},
    {KaDgElement::kConic, byDimension<ConvertMultiVertices2D, ConvertMultiVertices3D>},
    {KaDgElement::kEllipse, byDimension<ConvertEllipse2D, ConvertEllipse3D>},
    {KaDgElement::kArc, byDimension<ConvertArc2D, ConvertArc3D>},
    {KaDgElement::kPointString, byDimension<ConvertPointString2D, ConvertPointString3D>},
    {KaDgElement::kCone, recordOnly<ConvertCone>},
};

} // namespace

std::span<const DispatchRow> dispatchRows()
{
    return kRows;
}

} // namespace Dgn7to8
