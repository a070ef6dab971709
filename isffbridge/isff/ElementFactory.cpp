#include "isffbridge/isff/ElementFactory.h"

#include "isffbridge/isff/ApplicationBlock.h"
#include "isffbridge/isff/Arc.h"
#include "isffbridge/isff/BSplineCurve.h"
#include "isffbridge/isff/BSplineSurface.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Cell.h"
#include "isffbridge/isff/ColorMap.h"
#include "isffbridge/isff/Complex.h"
#include "isffbridge/isff/DgnStore.h"
#include "isffbridge/isff/Dimension.h"
#include "isffbridge/isff/Levels.h"
#include "isffbridge/isff/Library.h"
#include "isffbridge/isff/MultiLine.h"
#include "isffbridge/isff/Raster.h"
#include "isffbridge/isff/RasterReference.h"
#include "isffbridge/isff/Reference.h"
#include "isffbridge/isff/Settings.h"
#include "isffbridge/isff/Shape.h"
#include "isffbridge/isff/Solid.h"
#include "isffbridge/isff/TagSet.h"
#include "isffbridge/isff/Text.h"

// The one place that knows every element kind: each row makes the record of a type and reads it.

namespace isff {
namespace {

constexpr unsigned kControlBlockLevel = 8;

using Reader = std::unique_ptr<CRecHeader> (*)(ElementContext&, const CRecHeader&);

template <class Record>
std::unique_ptr<CRecHeader> readRaw(ElementContext& context, const CRecHeader& header)
{
    auto record = std::make_unique<Record>(header.headerWord());
    record->read(context.stream);
    return record;
}

template <class Record>
std::unique_ptr<CRecHeader> readRecord(ElementContext& context, const CRecHeader& header)
{
    auto record = std::make_unique<Record>(header);
    record->read(context.stream);
    return record;
}

/// A container reads its own fields, then the loop reads its nested elements into it.
template <class Record>
std::unique_ptr<CRecHeader> readContainer(ElementContext& context, const CRecHeader& header)
{
    auto record = std::make_unique<Record>(header);
    record->read(context.stream);
    const NestedBound bound = record->nestedBound();
    context.library.LoadDGNFile(context.stream, bound.endPosition, record.get(), bound.count,
                                context.depth + 1);
    return record;
}

std::unique_ptr<CRecHeader> readArc(ElementContext& context, const CRecHeader& header)
{
    auto record = std::make_unique<CIsffArc>(CDispHeader(header));
    record->read(context.stream);
    return record;
}

/// A top-level reference reads its components, which must all be components of a reference.
std::unique_ptr<CRecHeader> readRasterReference(ElementContext& context, const CRecHeader& header)
{
    auto record = std::make_unique<CIsffRasterReference>(header);
    record->read(context.stream);
    if (header.isComplex())
        return record;
    CIsffRecordsList& components = record->components();
    context.library.LoadDGNFile(context.stream, record->nestedEnd(), &components, -1, context.depth + 1);
    // A component that could not be read is kept raw by the loop; it costs the reference only itself.
    components.eraseIf([](const CRecHeader& component) {
        return component.GetType() == KaDgElement::kRasterReference && component.isComplex() &&
               dynamic_cast<const CIsffUnknown*>(&component);
    });
    for (const auto& component : components) {
        if (!dynamic_cast<const CIsffRasterReference*>(component.get()) || !component->isComplex())
            throw KaError(eInvalidInput, "a raster reference holds another kind of element");
    }
    return record;
}

std::unique_ptr<CRecHeader> readLine(ElementContext& context, const CRecHeader& header)
{
    auto record = std::make_unique<CIsffLine>(header);
    record->read(context.stream);
    return record;
}

std::unique_ptr<CRecHeader> readShape(ElementContext& context, const CRecHeader& header)
{
    auto record = std::make_unique<CIsffShape>(header);
    record->read(context.stream);
    return record;
}

std::unique_ptr<CRecHeader> readPointString(ElementContext& context, const CRecHeader& header)
{
    std::unique_ptr<CRecHeader> record;
    if (context.stream.is3D())
        record = std::make_unique<CIsffPointString3d>(CDispHeader(header), 0);
    else
        record = std::make_unique<CIsffPointString2d>(CDispHeader(header), 0);
    record->read(context.stream);
    return record;
}

/// An element that the design passes over, kept raw so that saving gives it back.
std::unique_ptr<CRecHeader> readSkipped(ElementContext& context, const CRecHeader& header)
{
    auto record = std::make_unique<CIsffUnknown>(header.headerWord());
    record->read(context.stream);
    record->markStandsInForSkipped();
    return record;
}

/// The element whose frame was just read, passed over and kept as it stands.
std::unique_ptr<CRecHeader> readSkippedAgain(ElementContext& context, const CRecHeader& header)
{
    context.stream.seek(context.stream.bodyStart());
    return readSkipped(context, header);
}

bool isFirstCounted(const ElementContext& context)
{
    return context.stream.elementCounter() == 1;
}

std::unique_ptr<CRecHeader> readControlBlock(ElementContext& context, const CRecHeader& header)
{
    // Only the first element can be the design's control block; any other type-9 element is kept raw.
    if (header.GetLevel() != kControlBlockLevel || !isFirstCounted(context))
        return readSkipped(context, header);
    auto record = std::make_unique<CIsffSettings>(header);
    record->read(context.stream);
    return record;
}

std::unique_ptr<CRecHeader> readColorMap(ElementContext& context, const CRecHeader& header)
{
    auto record = std::make_unique<CIsffColorMap>(header);
    record->read(context.stream);
    // Only the colour map of selector 0 is the design's; the others are kept raw.
    if (record->selector() != 0)
        return readSkippedAgain(context, header);
    context.list.setColorMap(record.get());
    return record;
}

std::unique_ptr<CRecHeader> readGroupData(ElementContext& context, const CRecHeader& header)
{
    switch (header.GetLevel()) {
    case 8:
        if (isFirstCounted(context))
            return CIsffSettings::synthesised(header.headerWord());
        return readSkipped(context, header);
    case 1: return readColorMap(context, header);
    case 9: return readRecord<CIsffReference>(context, header);
    default: return readSkipped(context, header);
    }
}

std::unique_ptr<CRecHeader> readLevelSymbology(ElementContext& context, const CRecHeader& header)
{
    auto record = std::make_unique<CIsffLevelSymbology>(header);
    record->read(context.stream);
    // The first one read; a damaged one before it is kept raw and does not count.
    if (!context.list.cachedLevelSymbology())
        context.list.setLevelSymbology(record.get());
    return record;
}

/// Every named-level element of a list goes into the first named-level record of that list. Each is
/// read apart first, so that a damaged one leaves the names gathered before it.
std::unique_ptr<CRecHeader> readNamedLevel(ElementContext& context, const CRecHeader& header)
{
    auto record = std::make_unique<CIsffNamedLevel>(header);
    record->read(context.stream);
    // A damaged named-level element is kept raw, and is passed over.
    // Found once and kept: a search of the list for every element would make a design of many
    // named-level elements quadratic.
    CIsffNamedLevel* first = context.list.namedLevels();
    for (auto kept = context.list.begin(); !first && kept != context.list.end(); ++kept)
        first = dynamic_cast<CIsffNamedLevel*>(kept->get());
    if (!first)
        return record;
    context.list.setNamedLevels(first);
    first->merge(*record);
    return nullptr;
}

std::unique_ptr<CRecHeader> readTagSet(ElementContext& context, const CRecHeader& header)
{
    auto record = std::make_unique<CIsffTagSet>(header);
    record->read(context.stream);
    context.list.addTagSet(record.get());
    return record;
}

std::unique_ptr<CRecHeader> readApplicationBlock(ElementContext& context, const CRecHeader& header)
{
    auto record = std::make_unique<CIsffMicroStationTCB>(header);
    record->read(context.stream);
    context.list.setMicroStationTCB(record.get());
    return record;
}

/// Read raw first: only a body with the signature is a reference order.
std::unique_ptr<CRecHeader> readReferenceOrder(ElementContext& context, const CRecHeader& header)
{
    auto raw = std::make_unique<CIsffUnknown>(header.headerWord());
    raw->read(context.stream);
    if (auto order = CIsffReferenceOrder::fromBody(header.headerWord(), raw->data()))
        return order;
    return raw;
}

std::unique_ptr<CRecHeader> readTableEntry(ElementContext& context, const CRecHeader& header)
{
    switch (header.GetLevel()) {
    case 6: return readNamedLevel(context, header);
    case 5: return readRecord<CIsffReference>(context, header);
    case 7: return readRecord<CIsffMicroStationViews>(context, header);
    case 9: return readApplicationBlock(context, header);
    case 23: return readRecord<CIsffCustLineStyleDef>(context, header);
    case 24: return readTagSet(context, header);
    case 25: return readReferenceOrder(context, header);
    default: return readRaw<CIsffUnknown>(context, header);
    }
}

struct Row {
    unsigned type;
    Reader reader;
};

constexpr Row kRows[] = {
    {KaDgElement::kCellLibraryHeader, readContainer<CIsffCellHeader>},
    {KaDgElement::kCellHeader, readContainer<CIsffCellInst>},
    {KaDgElement::kTextNode, readContainer<CIsffTextNode>},
    {KaDgElement::kComplexString, readContainer<CIsffComplexShape>},
    {KaDgElement::kComplexShape, readContainer<CIsffComplexShape>},
    {KaDgElement::kText, readRecord<CIsffText>},
    {KaDgElement::kLevelSymbology, readLevelSymbology},
    {KaDgElement::kTableEntry, readTableEntry},
    {KaDgElement::kEllipse, readArc},
    {KaDgElement::kArc, readArc},
    {KaDgElement::kSurface, readContainer<CIsffSurface3D>},
    {KaDgElement::kSolid, readContainer<CIsffSurface3D>},
    {KaDgElement::kCone, readRecord<CIsffCone3D>},
    {KaDgElement::kBSplineCurve, readRecord<CIsffBSplineCurve>},
    {KaDgElement::kBSplineSurface, readRecord<CIsffBSplineSurface>},
    {KaDgElement::kDgnStoreComponent, readRecord<CIsffDgnStoreComponent>},
    {KaDgElement::kTag, readRecord<CIsffTag>},
    {KaDgElement::kRasterHeader, readContainer<CIsffRasterHeader>},
    {KaDgElement::kRasterData, readRecord<CIsffRasterData>},
    {KaDgElement::kRasterReference, readRasterReference},
    {KaDgElement::kSharedCellDefinition, readContainer<CIsffSharedCellDef>},
    {KaDgElement::kSharedCell, readRecord<CIsffSharedCellInst>},
    {KaDgElement::kLine, readLine},
    {KaDgElement::kLineString, readShape},
    {KaDgElement::kGroupData, readGroupData},
    {KaDgElement::kShape, readShape},
    {KaDgElement::kDesignFileHeader, readControlBlock},
    {KaDgElement::kCurve, readShape},
    {KaDgElement::kPointString, readPointString},
    {KaDgElement::kMultiLine, readRecord<CIsffMultiLine>},
    {KaDgElement::kDimension, readRecord<CIsffDimension>},
};

struct Table {
    Reader readers[128] = {};
    constexpr Table()
    {
        for (Reader& reader : readers)
            reader = readRaw<CIsffUnknown>;
        for (const Row& row : kRows)
            readers[row.type] = row.reader;
    }
};

constexpr Table kTable;

} // namespace

std::unique_ptr<CRecHeader> readElement(ElementContext& context, const CRecHeader& header)
{
    return kTable.readers[header.GetType() & 127](context, header);
}

} // namespace isff
