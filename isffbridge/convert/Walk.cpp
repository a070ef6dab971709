/*
 * Turns records into database elements, one list at a time, and descends into sub-records with the
 * new element as their owner. A convertible record goes through the dispatch table to a converter,
 * is placed in its owner, is noted in the context for later steps, and then gets its level,
 * display header and attributes. The element that comes back owns the record's children; a null
 * ends that branch. ListSteps carries the owner's placement and the open active model from one
 * record of a list to the next.
 */
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/Linkages.h"
#include "isffbridge/convert/Module.h"

#include "host/design/Classes.h"
#include "isffbridge/convert/AssocIndex.h"
#include "isffbridge/isff/Reference.h"

#include <algorithm>

using namespace Dgn7to8;

namespace {

// The reader makes reference orders only of table entries.
bool isReferenceOrder(const I_dgRecHeader* record)
{
    return record->GetType() == KaDgElement::kTableEntry && dynamic_cast<const CIsffReferenceOrder*>(record);
}

bool isSmartSolid(const KaSmartPtr<KaDgElement>& element)
{
    if (element->getElementType() != KaDgElement::kCellHeader || !kindOf<KaDgCellHeader3d>(element))
        return false;
    return kaCast<KaDgBRepEntityPE>(element)->brepType(element.get()) != KaDgBRepEntityPE::BRepType{};
}

// A second element with an association id that is taken stays without it; a dimension goes. The id
// that the record carries, 0 for none.
AssociationId registerAssociation(DG7Context& context, I_dgRecHeader* record, KaDgElement& element)
{
    const I_dgElemHeader* header = record->GetElemHeaderItf();
    const I_dgDispElemHeader* display = header ? header->GetDispElemHeaderItf() : nullptr;
    AssociationId id = 0;
    if (!display || !display->GetAssocID(id) || id == 0)
        return 0;
    try {
        context.AddAssociation(id, element.elementId());
    } catch (const KaError& error) {
        if (error.code() != eDuplicateKey)
            throw KaError(error);
        if (element.getElementType() == KaDgElement::kDimension)
            element.erase(true);
    }
    // The id is returned even when it was already taken, so releasableAfterConversion keeps that
    // record too.
    return id;
}

bool carriesOle(const KaDgElement& cell)
{
    KaArray<KaRxObjectPtr> found;
    return cell.getLinkages(kOleLinkage, found) > 0;
}

// The frame takes the cell's place and id; the cell stays where it was placed until then.
KaSmartPtr<KaDgElement> oleFrameOf(KaDgElement& cell)
{
    const auto* cell3d = dynamic_cast<const KaDgCellHeader3d*>(&cell);
    KaSmartPtr<KaDgElement> frame;
    // The 3D cell class alone is not enough: a cell whose is3d() is false gets the 2D frame.
    if (cell3d && cell3d->is3d())
        frame = newElement<KaDgOle2Frame3d>();
    else
        frame = newElement<KaDgOle2Frame2d>();
    initOleElementByCellHeader(frame.get(), &cell);
    return frame;
}

bool skipsCommonSteps(KaDgElement::ElementTypes type)
{
    return type == KaDgElement::kRasterReference || type == KaDgElement::kDesignFileHeader ||
           type == KaDgElement::kCellLibraryHeader;
}

} // namespace

void KaIsffBridgeModuleImpl::_convertV7RecList(const KaSmartPtr<KaDgDatabase>& database, DG7Context& context,
                                               I_dgRecordsList* list, const KaSmartPtr<KaDgElement>& owner)
{
    if (!list)
        throw KaError(eInvalidInput);
    ListSteps steps;
    steps.ownerPlacement = complexityOf(owner.get());
    // An owner without a placement takes no elements, so its list is passed over without an error,
    // unlike a null list.
    if (!steps.ownerPlacement)
        return;
    // The count is read once, so releaseAt must leave the later records at their indexes; empty
    // slots are skipped.
    const unsigned count = list->GetCount();
    for (unsigned i = 0; i < count; ++i) {
        I_dgRecHeader* record = list->GetRecordAt(i);
        if (!record)
            continue;
        AssociationId association = 0;
        const KaSmartPtr<KaDgElement> element =
            convertElement(database, context, record, owner, association, steps);
        // With no element there is no owner for the sub-records, so they are skipped too, and the
        // record is not released.
        if (!element)
            continue;
        if (I_dgRecordsList* children = record->GetSubRecordsList())
            _convertV7RecList(database, context, children, element);
        if (isSmartSolid(element))
            context.addSmartSolidId(element->elementId());
        // Only the list being released counts here. In a nested list, i numbers that list's own
        // records and could match an unrelated entry of m_assocRecordIndices.
        if (list == m_releasedOnceConverted && releasableAfterConversion(*record, i, association))
            m_releasedOnceConverted->releaseAt(i);
    }
}

// m_assocRecordIndices must be sorted, as it is searched by halving. A simple graphic at index 12
// with no sub-records and no association id may go unless 12 is among them; the record at index 0
// stays whatever it is.
bool KaIsffBridgeModuleImpl::releasableAfterConversion(const I_dgRecHeader& record, unsigned index,
                                                       AssociationId association) const
{
    // Simple graphics that nothing finds again: the steps after the conversion look records up only by
    // association id, by their noted index, or as tags, containers and design-wide entries.
    return isff::isSimpleGraphic(record.GetType()) && index > 0 && !record.GetSubRecordsList() &&
           association == 0 &&
           !std::binary_search(m_assocRecordIndices.begin(), m_assocRecordIndices.end(),
                               static_cast<int>(index));
}

// Converts a single record outside a list walk. The fresh ListSteps has no placement, so
// convertElement goes through placeInto, and sub-records are not walked.
KaSmartPtr<KaDgElement> KaIsffBridgeModuleImpl::_convertV7Element(const KaSmartPtr<KaDgDatabase>& database,
                                                                  DG7Context& context, I_dgRecHeader* record,
                                                                  const KaSmartPtr<KaDgElement>& owner)
{
    AssociationId association = 0;
    ListSteps steps;
    return convertElement(database, context, record, owner, association, steps);
}

const KaDgModel& KaIsffBridgeModuleImpl::ListSteps::modelOf(const KaDgDatabase& database)
{
    const KaDgElementId& id = database.getActiveModelId();
    // The cached model serves while it is not erased and is still the active one, so a change of
    // the active model between two records is noticed here.
    if (activeModel && !activeElement->isErased() &&
        activeElement->elementId().getHandle() == id.getHandle() && !id.isNull())
        return *activeModel;
    // Cleared before activeElement is replaced: activeModel is a plain pointer into that element
    // and must not be left dangling if the opening throws.
    activeModel = nullptr;
    activeElement = id.safeOpenObject(KaDg::kForWrite);
    const KaDgModel* opened = kindOf<KaDgModel>(activeElement);
    if (!opened)
        throw KaError_NotThatKindOfClass(activeElement->isA(), KaDgModel::desc());
    activeModel = opened;
    return *activeModel;
}

KaSmartPtr<KaDgElement> KaIsffBridgeModuleImpl::convertElement(const KaSmartPtr<KaDgDatabase>& database,
                                                               DG7Context& context, I_dgRecHeader* record,
                                                               const KaSmartPtr<KaDgElement>& owner,
                                                               AssociationId& association, ListSteps& steps)
{
    if (!record)
        return nullptr;
    // Held while the record is converted, and by the list's walk for the records after it.
    const KaDgModel* const model = &steps.modelOf(*database);
    const auto storedType = static_cast<KaDgElement::ElementTypes>(record->GetType());
    if (!IsConvertible(storedType) || !record->IsKnownRecordType())
        return nullptr;
    const bool referenceOrder = isReferenceOrder(record);
    // A reference order is stored as a table entry, and its type number alone would not tell it
    // from the others, so it has a row of its own.
    const DispatchRow* row = dispatchRow(referenceOrder ? kReferenceOrderRow : dispatchedType(*record));
    if (!row)
        return nullptr;

    // The last three values start empty and are read after the conversion: the converter reports a
    // reference number and pattern names through them.
    ConvertCall call{database.get(), context, record, owner.get(), model->getModelIs3dFlag(), 0, {}, false};
    KaSmartPtr<KaDgElement> element = row->convert(call);
    if (!element)
        return nullptr;
    // An element that its converter has placed must not be added twice; a reference order is
    // placed here whatever its row says.
    if (!row->placesItself || referenceOrder) {
        // The extensions are attached once for the module, so the owner's is the one its list found.
        if (steps.ownerPlacement)
            steps.ownerPlacement->add(owner.get(), element.get());
        else
            placeInto(owner.get(), element.get());
    }
    if (referenceOrder)
        context.addReferenceOrderItem(element->elementId());
    // Number 0 means that the converter reported none. The owner's id is read here, so such a
    // record must come with an owner.
    if (row->type == KaDgElement::kReferenceAttachment && call.referenceNumber != 0)
        context.addReferenceNumberItem(call.referenceNumber, element->elementId(), owner->elementId());
    // The type number sorts out most elements before the class walks.
    const auto type = element->getElementType();
    if (type == KaDgElement::kTag && element->isDBRO() && kindOf<KaDgTagElement>(element))
        m_tagElementIds.push_back(element->elementId());
    if (storedType == KaDgElement::kTag) {
        KaDgElementId id = element->elementId();
        context.setTagIdByRecHandlerPtr(id, record);
    } else if ((type == KaDgElement::kSolid && kindOf<KaDgSolid>(element)) ||
               (type == KaDgElement::kSurface && kindOf<KaDgSurface>(element))) {
        context.addSolidId(element->elementId());
    }
    // Set before the element is handed over, since applyCommonSteps may return null or another
    // element while the caller still needs the id.
    association = registerAssociation(context, record, *element);
    return applyCommonSteps(context, record, std::move(element), call);
}

KaSmartPtr<KaDgElement> KaIsffBridgeModuleImpl::applyCommonSteps(DG7Context& context, I_dgRecHeader* record,
                                                                 KaSmartPtr<KaDgElement> element,
                                                                 const ConvertCall& call)
{
    const auto type = element->getElementType();
    // A library cell's model takes the cell's components, but nothing of its header.
    if (type == KaDgElement::kModel)
        return element;
    // Null keeps the walk from descending into the sub-records of these elements.
    if (skipsCommonSteps(type))
        return nullptr;
    // Level and display header ask the element's class once between them.
    KaDgGraphicsElement* const graphics = kindOf<KaDgGraphicsElement>(element);
    convertLevelOf(record, graphics);
    if (type == KaDgElement::kReferenceAttachment)
        return nullptr;
    convertDisplayHeaderOf(record, graphics);
    ConvertAttributes(&context, record, element);
    if (call.hasPatterns)
        for (const KaString& name : call.patternNames)
            context.addSymbolPatternAssociation(name, element->elementId());
    // carriesOle reads the linkages of the element, not of the record, so it has to follow
    // ConvertAttributes.
    if (type == KaDgElement::kCellHeader && carriesOle(*element))
        return oleFrameOf(*element);
    return element;
}
