/*
 * Keeps the data common to database objects and files them. Edits such as a new owner or reactor
 * first call `assertWriteEnabled`, which clears the unchanged flag on the object's stub. The
 * erased flag and a second record of the owner live on the stub as well, so without a stub the
 * owner is kept in the object alone and erasing throws. Fields and extended data are filed by
 * separate pairs of methods, and each reader must follow its writer's order.
 */
#include "host/drawing/KaDbObject.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbDictionary.h"

#include <limits>

KA_DEFINE_CLASS_WITH(KaDbObject, KaRxObject, .flags = kClassFiledByUndo | kClassLoadsOnThreads);

KaDbObject::~KaDbObject() = default;

void KaDbObject::assertWriteEnabled()
{
    if (id_.stub())
        id_.stub()->clearFlags(kStubUnchanged);
}

void KaDbObject::setModified(bool modified)
{
    if (!id_.stub())
        return;
    if (modified)
        id_.stub()->clearFlags(kStubUnchanged);
    else
        id_.stub()->setFlags(kStubUnchanged);
}

void KaDbObject::setOwnerId(const KaDbObjectId& owner)
{
    assertWriteEnabled();
    owner_ = owner;
    // The stub's owner must follow the object's own, here and in `dwgInFields`, or the two would
    // disagree.
    if (id_.stub())
        id_.stub()->setOwner(owner.stub());
}

void KaDbObject::addPersistentReactor(const KaDbObjectId& reactor)
{
    assertWriteEnabled();
    reactors_.push_back(reactor);
}

KaDbObjectId KaDbObject::createExtensionDictionary()
{
    // A repeated call returns the existing dictionary and leaves the object unmarked.
    if (!extensionDictionary_.isNull())
        return extensionDictionary_;
    if (!database())
        throw KaError(eInvalidInput, L"The object is not in a database");
    assertWriteEnabled();
    auto dictionary = KaDbDictionary::createObject();
    extensionDictionary_ = database()->addKaDbObject(dictionary.get(), id_);
    return extensionDictionary_;
}

void KaDbObject::setExtensionDictionary(const KaDbObjectId& id)
{
    assertWriteEnabled();
    extensionDictionary_ = id;
}

void KaDbObject::setXData(std::vector<KaDbXDataEntry> entries)
{
    assertWriteEnabled();
    xData_ = std::move(entries);
}

// Only a flag on the stub changes; the object keeps its data, so passing false brings it back.
void KaDbObject::erase(bool erasing)
{
    if (!id_.stub())
        throw KaError(eInvalidInput, L"The object is not in a database");
    assertWriteEnabled();
    if (erasing)
        id_.stub()->setFlags(kStubErasedBit);
    else
        id_.stub()->clearFlags(kStubErasedBit);
}

void KaDbObject::dwgOutFields(KaDbDwgFiler* filer) const
{
    filer->wrSoftPointerId(owner_);
    filer->wrInt32(std::int32_t(reactors_.size()));
    for (const KaDbObjectId& reactor : reactors_)
        filer->wrSoftPointerId(reactor);
    filer->wrHardOwnershipId(extensionDictionary_);
    // This is the only bit of `flags_` that is filed; reading leaves the other bits as they were.
    filer->wrBool(flags_ & kObjectNoUndo);
}

void KaDbObject::dwgInFields(KaDbDwgFiler* filer)
{
    assertWriteEnabled();
    owner_ = filer->rdSoftPointerId();
    if (id_.stub())
        id_.stub()->setOwner(owner_.stub());
    const std::int32_t count = filer->rdInt32();
    // Checked before the reactors are cleared, so a negative count leaves the old list in place,
    // though the owner has already been replaced.
    if (count < 0)
        throw KaError(eInvalidInput, L"The object data are damaged");
    reactors_.clear();
    // Every reactor takes at least six bits, which bounds the count by what the filer holds.
    for (std::int32_t i = 0; i < count; ++i)
        reactors_.push_back(filer->rdSoftPointerId());
    extensionDictionary_ = filer->rdHardOwnershipId();
    if (filer->rdBool())
        flags_ |= kObjectNoUndo;
    else
        flags_ &= ~std::uint32_t(kObjectNoUndo);
}

void KaDbObject::dwgOutXData(KaDbDwgFiler* filer) const
{
    filer->wrInt16(std::int16_t(xData_.size()));
    for (const KaDbXDataEntry& entry : xData_) {
        filer->wrHardPointerId(entry.application);
        filer->wrInt32(std::int32_t(entry.bytes.size()));
        filer->wrBytes(entry.bytes.data(), std::uint32_t(entry.bytes.size()));
    }
}

void KaDbObject::dwgInXData(KaDbDwgFiler* filer)
{
    // The count is filed as a signed 16-bit word and read back unsigned: 40000 entries are written
    // as -25536 and return as 40000.
    const auto count = std::uint16_t(filer->rdInt16());
    // Gathered apart from `xData_`, so an error partway keeps the previous entries.
    std::vector<KaDbXDataEntry> entries;
    for (unsigned i = 0; i < count; ++i) {
        KaDbXDataEntry entry;
        entry.application = filer->rdHardPointerId();
        const std::int32_t size = filer->rdInt32();
        if (size < 0)
            throw KaError(eInvalidInput, L"The object data are damaged");
        std::vector<std::uint8_t> bytes;
        // Read in pieces, so that a damaged size fails at the end of the data, not in the allocator.
        constexpr std::int32_t kPiece = 4096;
        // A size of 10000 is read as 4096, 4096 and 1808 bytes; a size of 0 skips the loop and
        // gives an empty entry.
        for (std::int32_t done = 0; done < size;) {
            const std::int32_t take = std::min(kPiece, size - done);
            const std::size_t at = bytes.size();
            bytes.resize(at + std::size_t(take));
            filer->rdBytes(bytes.data() + at, std::uint32_t(take));
            done += take;
        }
        entry.bytes = KaBinaryData(std::move(bytes));
        entries.push_back(std::move(entry));
    }
    xData_ = std::move(entries);
}
