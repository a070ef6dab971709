#include "host/design/KaDgTags.h"

#include "host/design/KaDgDatabase.h"
#include "host/root/KaRxClass.h"

#include <limits>

KA_DEFINE_CLASS(KaDgTagDefinition, KaRxObject);
KA_DEFINE_CLASS(KaDgTagDefinitionSet, KaDgElement);
KA_DEFINE_CLASS(KaDgTagElement, KaDgGraphicsElement);

unsigned short KaDgTagDefinitionSet::addDefinition(KaDgTagDefinition::Type type, const KaString& name)
{
    if (definitions_.size() >= std::numeric_limits<unsigned short>::max())
        throw KaError(eOutOfMemory);
    const auto entryId = static_cast<unsigned short>(definitions_.size() + 1);
    auto definition = kaCreate<KaDgTagDefinition>(type, entryId);
    definition->setName(name);
    definitions_.push_back(definition);
    byName_.emplace(name, entryId);
    return entryId;
}

KaSmartPtr<KaDgTagDefinition> KaDgTagDefinitionSet::getByEntryId(unsigned short entryId) const
{
    return entryId >= 1 && entryId <= definitions_.size() ? definitions_[entryId - 1] : nullptr;
}

KaSmartPtr<KaDgTagDefinition> KaDgTagDefinitionSet::getByName(const KaString& name) const
{
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : getByEntryId(found->second);
}

void KaDgTagElement::setTagDefinitionId(const KaDgElementId& definitionSet, unsigned short entryId)
{
    definitionSet_ = definitionSet;
    definitionEntryId_ = entryId;
}

void KaDgTagElement::setAssociationId(const KaDgElementId& element, bool reservedFlag)
{
    association_ = element;
    associationFlag_ = reservedFlag;
}

void KaDgTagAssociationReactor::attach(const KaDgElementId& associated, const KaDgElementId& tag)
{
    KaDgDatabase* database = associated.database();
    if (!database)
        throw KaError(eInvalidInput);
    database->addTagAttachment(associated, tag);
}

KaArray<KaDgElementId> KaDgTagAssociationReactor::tagsOf(const KaDgElementId& associated)
{
    KaDgDatabase* database = associated.database();
    return database ? database->getTagAttachments(associated) : KaArray<KaDgElementId>();
}
