// Reads the input as a commit record, a handle map and a schemes list, and as a difference record stored
// under a key, whose chain a read then follows down to a stored handle map.

#include "host/root/KaMemoryStream.h"
#include "hv/revision/HvSchemesDigestStorage.h"
#include "hv/revision/KaHvCommit.h"
#include "hv/revision/KaHvHandleMap.h"
#include "hv/revision/StorageReads.h"
#include "tests/support/revision/MemoryStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> input(data, data + size);
    try {
        KaHvCommit commit;
        commit.read(*KaMemoryStream::createNew(input));
    } catch (const KaError&) {
    }
    try {
        KaHvHandleMap map;
        map.read(*KaMemoryStream::createNew(input));
    } catch (const KaError&) {
    }
    try {
        HvSchemesDigestStorage list;
        list.read(nullptr, *KaMemoryStream::createNew(input));
    } catch (const KaError&) {
    }
    KaStaticRxObject<MemoryStorage> storage;
    KaHvHandleMap base;
    base[KaDbHandle(1)] = computeDigest(input);
    KaHvDigest baseKey;
    base.write(storage, baseKey);
    const KaHvDigest key = computeDigest(std::vector<std::uint8_t>(input.rbegin(), input.rend()));
    // A record names its base after its kind byte; point it at the stored map so that the chain goes on.
    std::vector<std::uint8_t> record = input;
    if (record.size() > sizeof(KaHvDigest))
        std::copy(baseKey.bytes.begin(), baseKey.bytes.end(), record.begin() + 1);
    storage.writeDiff(key, KaMemoryStream::createNew(record).get());
    try {
        readChecked(storage, key, nullptr);
    } catch (const KaError&) {
    }
    return 0;
}
