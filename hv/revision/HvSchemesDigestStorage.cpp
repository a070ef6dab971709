#include "hv/revision/HvSchemesDigestStorage.h"

#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxDictionary.h"
#include "hv/revision/KaHvCommit.h"
#include "hv/revision/RecordFields.h"
#include "hv/revision/StorageReads.h"
#include "hv/schema/SchemaManagerImpl.h"

namespace {

KaArray<KaSmartPtr<KaStreamBuf>> loadedSchemes()
{
    return kaCast<SchemaManagerImpl>(karxServiceDictionary()->getAt(L"KARX_SCHEMA_MANAGER"))
        ->getSchemeArray();
}

KaSmartPtr<KaMemoryStream> listOf(const std::vector<KaHvDigest>& digests)
{
    if (digests.size() > SchemaManagerImpl::kMaxSchemes)
        throw KaError(eInvalidInput, KaString("Too many schemes to list"));
    auto list = KaMemoryStream::createNew(0);
    list->putByte(static_cast<std::uint8_t>(digests.size()));
    for (const KaHvDigest& digest : digests)
        writeDigest(*list, digest);
    list->rewind();
    return list;
}

std::vector<KaHvDigest> loadedDigests()
{
    std::vector<KaHvDigest> digests;
    for (const KaSmartPtr<KaStreamBuf>& scheme : loadedSchemes()) {
        scheme->rewind();
        KaHvDigest digest;
        computeStreamDigest(*scheme, scheme->length(), digest);
        digests.push_back(digest);
    }
    return digests;
}

} // namespace

bool HvSchemesDigestStorage::checkIsStorage(KaStreamBuf& stream)
{
    stream.rewind();
    if (stream.length() == 0)
        return false;
    const std::uint64_t count = stream.getByte();
    return stream.length() - 1 == count * sizeof(KaHvDigest);
}

void HvSchemesDigestStorage::read(KaHvStorage*, KaStreamBuf& stream)
{
    stream.rewind();
    const std::uint64_t count = checkedCount(stream, stream.getByte(), sizeof(KaHvDigest));
    if (count == 0)
        schemeDigests = KaArray<KaHvDigest>();
    for (std::uint64_t i = 0; i < count; ++i)
        schemeDigests.push_back(readDigest(stream));
}

void HvSchemesDigestStorage::read(KaHvStorage& storage, const KaHvDigest& digest)
{
    listDigest = digest;
    KaSmartPtr<KaStreamBuf> list = readChecked(storage, digest, nullptr);
    if (!checkIsStorage(*list))
        throw KaError(eInvalidInput, KaString("Damaged repository: not a schemes list"));
    read(&storage, *list);
}

bool HvSchemesDigestStorage::isSchemesIdentity(const KaArray<KaHvDigest>& other) const
{
    if (schemeDigests.size() != other.size())
        return false;
    for (const KaHvDigest& own : schemeDigests) {
        if (own.isNull() || std::find(other.begin(), other.end(), own) == other.end())
            return false;
    }
    return true;
}

void HvSchemesDigestStorage::write(KaHvWriter& writer, KaHvDigest& digest)
{
    std::vector<KaHvDigest> digests;
    for (const KaSmartPtr<KaStreamBuf>& scheme : loadedSchemes()) {
        KaHvDigest key;
        writer.write(scheme.get(), key);
        digests.push_back(key);
    }
    writer.write(listOf(digests).get(), digest);
}

void HvSchemesDigestStorage::calculateSchemeDigest(KaHvDigest& digest)
{
    KaSmartPtr<KaMemoryStream> list = listOf(loadedDigests());
    digest = computeDigest(list->bytes());
}

KaArray<KaSmartPtr<KaStreamBuf>> HvSchemesDigestStorage::getSchemesArray(KaHvStorage& storage) const
{
    if (schemeDigests.empty())
        throw KaError(KaString("Can't to get schemes array"));
    KaArray<KaSmartPtr<KaStreamBuf>> schemes;
    for (const KaHvDigest& digest : schemeDigests)
        schemes.push_back(readChecked(storage, digest, nullptr));
    return schemes;
}

bool HvSchemesDigestStorage::compareWithPreviousCommit(KaHvStorage& storage, KaHvDigest& digest,
                                                       const KaHvDigest& previousCommit)
{
    KaHvCommit commit;
    commit.read(*readChecked(storage, previousCommit, nullptr));
    KaSmartPtr<KaStreamBuf> list = storage.read(commit.schemesDigest, nullptr);
    if (!list || !hasDigest(*list, commit.schemesDigest) || !checkIsStorage(*list))
        return true;
    const std::vector<KaHvDigest> loaded = loadedDigests();
    HvSchemesDigestStorage stored;
    stored.read(&storage, *list);
    if (!stored.isSchemesIdentity(KaArray<KaHvDigest>(loaded)))
        return true;
    digest = commit.schemesDigest;
    return false;
}
