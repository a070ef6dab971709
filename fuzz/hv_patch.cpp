// Applies the input as a patch to a storage that stands at the patch's base, and the input again as
// byte edits of a valid patch. A patch that is accepted must leave the label on a commit whose handle
// map and objects are all held.

#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/StorageReads.h"
#include "hv/revision/StoreSteps.h"
#include "tests/support/revision/MemoryStorage.h"

namespace {

KaHvDigest store(KaHvStorage& storage, std::vector<std::uint8_t> bytes)
{
    KaHvDigest digest;
    storage.write(KaMemoryStream::createNew(std::move(bytes)).get(), digest);
    return digest;
}

// A commit of three objects; with `child`, also the commit after it, which edits one object, adds one
// and changes the header.
KaHvDigest buildHistory(KaHvStorage& storage, bool child)
{
    KaHvCommit commit;
    commit.info = KaHvCommitInfo(L"fuzz", L"", KaTimeStamp(2460000, 0), nullptr); // the same in every run
    commit.headerDigest = store(storage, {1, 2, 3});
    commit.classesDigest = store(storage, {4, 5});
    KaHvHandleMap map;
    for (std::uint8_t i = 1; i <= 3; ++i)
        map[KaDbHandle(i)] = store(storage, {i, i, i});
    map.write(storage, commit.handleMapDigest);
    const KaHvDigest base = storeCommit(storage, commit);
    if (!child)
        return base;
    commit.headerDigest = store(storage, {1, 2, 4});
    map[KaDbHandle(2)] = store(storage, {2, 9});
    map[KaDbHandle(7)] = store(storage, {7});
    map.write(storage, commit.handleMapDigest);
    commit.info.parents.push_back(base);
    return storeCommit(storage, commit);
}

struct Patch {
    KaHvDigest base;
    std::vector<std::uint8_t> bytes;
};

const Patch& validPatch()
{
    static const Patch patch = [] {
        KaStaticRxObject<MemoryStorage> source;
        Patch made;
        const KaHvDigest tip = buildHistory(source, true);
        made.base = buildHistory(source, false);
        const auto stream = KaHvRevisionControl::makePatch(&source, made.base, tip);
        stream->rewind();
        made.bytes = stream->getVector(stream->length());
        return made;
    }();
    return patch;
}

void requireCheckable(KaHvStorage& storage)
{
    KaHvDigest tip;
    if (!storage.getLabel(L"main", tip))
        __builtin_trap();
    const KaHvCommit commit = readCommit(storage, tip);
    KaHvHandleMap map;
    map.read(storage, commit.handleMapDigest);
    for (const auto& [handle, digest] : map)
        readChecked(storage, digest, nullptr);
    readChecked(storage, commit.headerDigest, nullptr);
}

// False when the patch was refused.
bool apply(std::vector<std::uint8_t> bytes)
{
    KaStaticRxObject<MemoryStorage> receiver;
    const KaHvDigest base = buildHistory(receiver, false);
    receiver.setLabel(L"main", base);
    auto patch = KaMemoryStream::createNew(std::move(bytes));
    try {
        KaHvRevisionControl::applyPatch(&receiver, patch.get(), L"main");
    } catch (const KaError&) {
        return false;
    }
    requireCheckable(receiver);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Patch& valid = validPatch();
    static const bool validApplies = apply(valid.bytes);
    if (!validApplies)
        __builtin_trap();
    std::vector<std::uint8_t> raw(data, data + size);
    if (raw.size() >= 2 + sizeof(KaHvDigest))
        std::copy(valid.base.bytes.begin(), valid.base.bytes.end(), raw.begin() + 2);
    apply(std::move(raw));

    // Each three bytes: a position in the valid patch and a byte to put there.
    std::vector<std::uint8_t> edited = valid.bytes;
    for (std::size_t i = 0; i + 3 <= size; i += 3)
        edited[(data[i] | data[i + 1] << 8) % edited.size()] = data[i + 2];
    apply(std::move(edited));
    return 0;
}
