/*
 * Adapts converters with differing parameter lists to the one Converter signature and lists them
 * in a constant table keyed by element type. Each adapter unpacks from the ConvertCall just the
 * arguments its converter takes, and results other than the element travel back through fields of
 * that same call. Rows marked true name converters that put the element into its owner themselves,
 * so the flag and the converter's behaviour must change together. The table is read through
 * dispatchRows().
 */
#include "isffbridge/convert/Dispatch.h"

#include "isffbridge/convert/BSplines.h"
#include "isffbridge/convert/Cells.h"
#include "isffbridge/convert/Dimensions.h"
#include "isffbridge/convert/Lines.h"
#include "isffbridge/convert/Multilines.h"
#include "isffbridge/convert/Rasters.h"
#include "isffbridge/convert/References.h"
#include "isffbridge/convert/Tags.h"
#include "isffbridge/convert/Texts.h"

namespace Dgn7to8 {

namespace {

using RecordConverter = KaSmartPtr<KaDgElement> (*)(I_dgRecHeader* record);

// Both converters are template arguments, so each pair yields a plain function that fits the
// table's function pointer, which a capturing lambda would not. The choice follows the call's 3D
// flag and not the record: the same line type goes to ConvertLine2D or ConvertLine3D.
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

// The header yields no element: its data goes to the database, and the null result stands for
// nothing to place.
KaSmartPtr<KaDgElement> fileHeader(ConvertCall& call)
{
    ConvertFileHeader(call.record, call.database);
    return nullptr;
}

KaSmartPtr<KaDgElement> libraryCell(ConvertCall& call)
{
    return ConvertLibraryCellHeader(call.record, call.database, call.is3d);
}

// Surfaces and solids share one converter; the row's template argument, false for a surface and
// true for a solid, is what tells them apart.
template <bool IsSolid>
KaSmartPtr<KaDgElement> object3d(ConvertCall& call)
{
    return Convert3DObject(call.record, IsSolid);
}

KaSmartPtr<KaDgElement> sharedDefinition(ConvertCall& call)
{
    return ConvertSharedCellDefinition(call.database, call.record, call.is3d);
}

KaSmartPtr<KaDgElement> textNode(ConvertCall& call)
{
    return call.is3d ? ConvertTextNode3D(&call.context, call.record)
                     : ConvertTextNode2D(&call.context, call.record);
}

// The number is passed as the call's own field, which the converter sets for the caller to read
// afterwards.
KaSmartPtr<KaDgElement> reference(ConvertCall& call)
{
    return ConvertReference(call.record, call.owner, call.referenceNumber);
}

KaSmartPtr<KaDgElement> bsplineCurve(ConvertCall& call)
{
    return call.is3d ? ConvertBSpline3D(call.record, call.owner) : ConvertBSpline2D(call.record, call.owner);
}

KaSmartPtr<KaDgElement> bsplineSurface(ConvertCall& call)
{
    return ConvertBSplineSurface(call.record, call.owner);
}

KaSmartPtr<KaDgElement> tag(ConvertCall& call)
{
    return ConvertTag(&call.context, call.record, call.is3d);
}

KaSmartPtr<KaDgElement> rasterReference(ConvertCall& call)
{
    return ConvertRasterReference(call.record, call.owner);
}

// The last two arguments are results held in the call, so they are meaningful only after the
// converter has returned.
KaSmartPtr<KaDgElement> multiline(ConvertCall& call)
{
    return ConvertMultiLine(&call.context, call.record, call.patternNames, call.hasPatterns);
}

KaSmartPtr<KaDgElement> dimension(ConvertCall& call)
{
    return ConvertDimension(&call.context, call.record);
}

// Each family of elements adds its rows here.
const DispatchRow kRows[] = {
    {KaDgElement::kCellLibraryHeader, libraryCell, true},
    {KaDgElement::kCellHeader, byDimension<ConvertCell2D, ConvertCell3D>},
    {KaDgElement::kLine, byDimension<ConvertLine2D, ConvertLine3D>},
    {KaDgElement::kLineString, byDimension<ConvertMultiVertices2D, ConvertMultiVertices3D>},
    {KaDgElement::kShape, byDimension<ConvertMultiVertices2D, ConvertMultiVertices3D>},
    {KaDgElement::kTextNode, textNode},
    {KaDgElement::kDesignFileHeader, fileHeader},
    {KaDgElement::kCurve, byDimension<ConvertMultiVertices2D, ConvertMultiVertices3D>},
    {KaDgElement::kConic, byDimension<ConvertMultiVertices2D, ConvertMultiVertices3D>},
    {KaDgElement::kComplexString, recordOnly<ConvertComplex>},
    {KaDgElement::kComplexShape, recordOnly<ConvertComplex>},
    {KaDgElement::kEllipse, byDimension<ConvertEllipse2D, ConvertEllipse3D>},
    {KaDgElement::kArc, byDimension<ConvertArc2D, ConvertArc3D>},
    {KaDgElement::kText, byDimension<ConvertText2D, ConvertText3D>},
    {KaDgElement::kSurface, object3d<false>},
    {KaDgElement::kSolid, object3d<true>},
    {KaDgElement::kPointString, byDimension<ConvertPointString2D, ConvertPointString3D>},
    {KaDgElement::kCone, recordOnly<ConvertCone>},
    {KaDgElement::kBSplineSurface, bsplineSurface, true},
    {KaDgElement::kBSplineCurve, bsplineCurve, true},
    {KaDgElement::kSharedCellDefinition, sharedDefinition, true},
    {KaDgElement::kSharedCell, recordOnly<ConvertSharedCellInstance>},
    {KaDgElement::kReferenceAttachment, reference, true},
    {kReferenceOrderRow, recordOnly<ConvertReferenceOrder>},
    {KaDgElement::kDgnStoreComponent, recordOnly<ConvertDgnStoreComp>},
    {KaDgElement::kTag, tag},
    {KaDgElement::kMultiLine, multiline},
    {KaDgElement::kRasterHeader, byDimension<ConvertRasterHeader2D, ConvertRasterHeader3D>},
    {KaDgElement::kRasterData, recordOnly<ConvertRasterComponent>},
    {KaDgElement::kRasterReference, rasterReference, true},
    {KaDgElement::kDimension, dimension},
};

} // namespace

// The span views a constant array of static storage, so row pointers kept by an index stay valid
// for the whole run.
std::span<const DispatchRow> dispatchRows()
{
    return kRows;
}

} // namespace Dgn7to8
