/*
 * Runs over what the context gathered while records were converted and fills in links that need
 * the finished elements. A tag takes the origin of the text it is tied to, a patterned element
 * gets a linkage to its shared cell definition, a reference order gets the handles of its
 * attachments, and associated tags get a reactor. The passes find their elements again by id, so
 * they belong after the conversion of the records, and items whose elements cannot be opened are
 * passed over.
 */
#include "isffbridge/convert/Passes.h"

#include "host/design/Classes.h"
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/convert/Module.h"
#include "isffbridge/isff/Tag.h"

using namespace Dgn7to8;

namespace {

constexpr std::int32_t kOriginAssociation = 7;
constexpr int kPatternDependency = 10004;

template <class T>
KaSmartPtr<T> openAs(const KaDgElementId& id, int mode = KaDg::kForWrite)
{
    // A null id becomes a null pointer without an open call, so callers must test the result
    // before using it.
    return kaCast<T>(id.isNull() ? nullptr : id.openObject(mode));
}

KaString withoutTrailingBlanks(KaString name)
{
    // Spaces alone are trimmed. A name made up of blanks comes back empty, and
    // addSymbolPatternDependency then skips the table lookup.
    while (!name.empty() && name.back() == L' ')
        name.pop_back();
    return name;
}

// The first attachment of that number in that owner, in conversion order.
std::uint64_t attachmentHandle(const DG7Context& context, const KaDgElementId& owner, std::uint8_t number)
{
    for (unsigned i = 0; i < context.getReferenceNumberItemCount(); ++i) {
        const KaDgn7ReferenceNum item = context.getReferenceNumberItem(i);
        if (item.owner == owner && item.number == number)
            return item.reference.getHandle();
    }
    // Zero means that no attachment matched, and addReferenceOrderComponent stores it in the entry
    // like a found handle.
    return 0;
}

} // namespace

namespace Dgn7to8 {

void recalculateTagOriginAssociation(DG7Context& context, const I_dgRecHeader* record,
                                     KaSmartPtr<KaDgDatabase>)
{
    const auto* tag = record ? dynamic_cast<const I_dgTag*>(record->GetEntityItf()) : nullptr;
    if (!tag)
        return;
    HN_VERTEX_A associated;
    HN_VERTEX origin;
    tag->GetOrigin(associated, origin);
    // Tags with another kind of association keep the origin they were converted with.
    if (associated.assoc.assocType != kOriginAssociation)
        return;
    const auto element = openAs<KaDgTagElement>(context.getTagIdByRecHandlerPtr(record));
    const auto target =
        openAs<KaDgElement>(context.GetUID8ByAssocID(associated.assoc.assocId), KaDg::kForRead);
    if (!element || !target)
        return;
    // A 2D text has no z, so the tag gets 0 there. A target that is neither kind of text leaves
    // the tag where it is.
    if (const auto text = kaQuery<KaDgText2d>(target))
        element->setOrigin(KaGePoint3d(text->getOrigin().x, text->getOrigin().y, 0));
    else if (const auto text3d = kaQuery<KaDgText3d>(target))
        element->setOrigin(text3d->getOrigin());
}

} // namespace Dgn7to8

void KaIsffBridgeModuleImpl::addSymbolPatternDependency(DG7Context& context,
                                                        KaSmartPtr<KaDgDatabase> database)
{
    const auto table = database->getSharedCellDefinitionTable(KaDg::kForRead);
    if (!table)
        return;
    for (unsigned i = 0; i < context.getSymbolPatternItemCount(); ++i) {
        const KaDgn7SymbolPatternAssocItem item = context.getSymbolPatternItem(i);
        const KaString name = withoutTrailingBlanks(item.name);
        const KaDgElementId definition = name.empty() ? KaDgElementId() : table->getByName(name);
        if (definition.isNull())
            continue;
        auto linkage = newElement<KaDgDepLinkageElementId>();
        // The linkage refers to the definition by handle, so the definition must already be in the
        // table when this pass runs.
        linkage->setElementHandle(definition.getHandle());
        linkage->setValue(kPatternDependency);
        if (const auto element = openAs<KaDgElement>(item.element))
            element->addLinkage(linkage->getPrimaryId(), KaRxObjectPtr(linkage));
    }
}

void KaIsffBridgeModuleImpl::addReferenceOrderComponent(DG7Context& context,
                                                        KaSmartPtr<KaDgDatabase> database)
{
    for (unsigned k = 0; k < context.getReferenceOrderItemCount(); ++k) {
        const KaDgElementId id = context.getReferenceOrderItem(k);
        // An id from another database, or a null one, does not belong to the design being
        // finished.
        if (id.database() != database.get())
            continue;
        const auto order = openAs<KaDgReferenceOrder>(id);
        if (!order)
            continue;
        const KaDgElementId owner = order->ownerId();
        // Entries numbered 3, 0 and 5 get handles looked up for 3 and 5, while the middle entry is
        // left untouched. The lookup is limited to the owner of the order element, since the same
        // number may occur under another owner.
        for (std::size_t j = 0; j < order->getEntriesCount(); ++j)
            if (const std::uint8_t number = order->getEntryReferenceNumber(j); number != 0)
                order->setEntryHandle(j, attachmentHandle(context, owner, number));
    }
}

void KaIsffBridgeModuleImpl::addTagReactors()
{
    // The id list belongs to the read in progress, so this must run before endOfReadFile puts the
    // caller's list back.
    for (const KaDgElementId& id : m_tagElementIds) {
        const auto tag = openAs<KaDgTagElement>(id);
        if (tag && tag->getAssociatedFlag() && !tag->getAssociationId().isNull())
            KaDgTagAssociationReactor::attach(tag->getAssociationId(), tag->elementId());
    }
}
