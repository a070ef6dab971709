/*
 * Implements a named list of object ids that keeps insertion order and files itself through a
 * KaDbDwgFiler. Lookups scan the list from the front, and both setAt forms end in the same
 * replace-or-append step, which keeps names unique. Changes require the dictionary to be open for
 * writing.
 */
#include "host/drawing/KaDbDictionary.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"

#include <algorithm>

KA_DEFINE_CLASS_WITH(KaDbDictionary, KaDbObject, .flags = kClassFiledByUndo | kClassLoadsOnThreads);

KaDbObjectId KaDbDictionary::getAt(const KaString& name) const
{
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    return found == entries_.end() ? KaDbObjectId() : found->id;
}

void KaDbDictionary::setAt(const KaString& name, const KaDbObjectId& id)
{
    assertWriteEnabled();
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    // A replaced entry keeps its place in the order; only its id changes.
    if (found != entries_.end())
        found->id = id;
    else
        entries_.push_back({name, id});
}

KaDbObjectId KaDbDictionary::setAt(const KaString& name, KaDbObject* object)
{
    if (!database())
        throw KaError(eInvalidInput, L"The dictionary is not in a database");
    // Passes this dictionary's id as the owner. If adding throws, no entry is made.
    const KaDbObjectId id = database()->addKaDbObject(object, objectId());
    setAt(name, id);
    return id;
}

bool KaDbDictionary::remove(const KaString& name)
{
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (found == entries_.end())
        return false;
    // Checked only once the name is found, so removing an absent name returns false even without
    // write access.
    assertWriteEnabled();
    entries_.erase(found);
    return true;
}

void KaDbDictionary::setHardOwner(bool hard)
{
    assertWriteEnabled();
    hardOwner_ = hard;
}

void KaDbDictionary::setMergeStyle(std::int16_t style)
{
    assertWriteEnabled();
    mergeStyle_ = style;
}

void KaDbDictionary::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbObject::dwgOutFields(filer);
    filer->wrInt32(std::int32_t(entries_.size()));
    filer->wrInt16(mergeStyle_);
    // The ownership flag goes out ahead of the entries because the reader needs it to choose the
    // kind of id to read.
    filer->wrBool(hardOwner_);
    for (const Entry& entry : entries_) {
        filer->wrString(entry.name);
        if (hardOwner_)
            filer->wrHardOwnershipId(entry.id);
        else
            filer->wrSoftOwnershipId(entry.id);
    }
}

void KaDbDictionary::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbObject::dwgInFields(filer);
    const std::uint32_t count = kadbReadCount(filer);
    mergeStyle_ = filer->rdInt16();
    hardOwner_ = filer->rdBool();
    // Earlier entries are dropped, so reading replaces the content. The list then grows entry by
    // entry instead of being reserved from the count, so a count larger than the data ends in the
    // filer's eEndOfFile and not in one huge allocation.
    entries_.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry entry;
        entry.name = filer->rdString();
        entry.id = hardOwner_ ? filer->rdHardOwnershipId() : filer->rdSoftOwnershipId();
        entries_.push_back(std::move(entry));
    }
}
