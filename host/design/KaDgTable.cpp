#include "host/design/KaDgTable.h"

#include "host/design/KaDgDatabase.h"
#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgTableRecord, KaDgElement);
KA_DEFINE_CLASS(KaDgTable, KaDgElement);

void KaDgNamedRecord::setName(KaString name)
{
    const KaDgElement& element = recordElement();
    auto table = kaQuery<KaDgTable>(element.ownerId().openObject(KaDg::kForWrite, true));
    if (table && entryId_ != 0)
        table->rename(*this, name_, name);
    name_ = std::move(name);
}

KaDgTable::KaDgTable(KaRxClass* (*recordClass)(), unsigned firstEntryId)
    : recordClass_(recordClass), nextEntryId_(firstEntryId)
{}

KaDgElementId KaDgTable::add(KaDgElement* record)
{
    while (byEntryId_.count(nextEntryId_))
        ++nextEntryId_;
    // The entry id is used up only when the record is added.
    KaDgElementId id = addWithEntryId(record, nextEntryId_);
    ++nextEntryId_;
    return id;
}

KaDgElementId KaDgTable::addWithEntryId(KaDgElement* record, unsigned entryId)
{
    KaDgNamedRecord& named = recordOf(record);
    if (!isDBRO() || byEntryId_.count(entryId))
        throw KaError(eInvalidInput);
    addComponent(record);
    named.entryId_ = entryId;
    byEntryId_[entryId] = record;
    byName_[named.getName()][record->elementId().getHandle()] = record;
    added(*record, named);
    return record->elementId();
}

KaDgElementId KaDgTable::getByName(const KaString& name) const
{
    auto found = byName_.find(name);
    if (found == byName_.end())
        return {};
    for (const auto& [handle, record] : found->second) {
        if (!record->isErased())
            return record->elementId();
    }
    return {};
}

KaDgElementId KaDgTable::getByEntryId(unsigned entryId) const
{
    auto found = byEntryId_.find(entryId);
    return found == byEntryId_.end() || found->second->isErased() ? KaDgElementId()
                                                                  : found->second->elementId();
}

KaDgNamedRecord& KaDgTable::recordOf(KaDgElement* record) const
{
    if (!record)
        throw KaError(eInvalidInput);
    auto* named = dynamic_cast<KaDgNamedRecord*>(record);
    const KaRxClass* wanted = recordClass_ ? recordClass_() : nullptr;
    if (!wanted)
        throw KaError(eNotRegistered);
    if (!named || !record->isKindOf(wanted))
        throw KaError_NotThatKindOfClass(record->isA(), wanted);
    return *named;
}

void KaDgTable::rename(KaDgNamedRecord& record, const KaString& from, const KaString& to)
{
    KaDgElement* element = byEntryId_.at(record.getEntryId());
    const std::uint64_t handle = element->elementId().getHandle();
    auto old = byName_.find(from);
    if (old != byName_.end()) {
        old->second.erase(handle);
        if (old->second.empty())
            byName_.erase(old);
    }
    byName_[to][handle] = element;
}
