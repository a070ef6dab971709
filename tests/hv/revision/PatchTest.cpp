#include "HistoryFixture.h"
#include "host/root/KaMemoryStream.h"
#include "tests/support/Errors.h"

namespace {

using namespace test;

std::vector<std::uint8_t> bytesOf(KaStreamBuf& stream)
{
    stream.rewind();
    return stream.getVector(stream.length());
}

// A second repository of the same kind that holds the history's first commit under "main": the same
// drawing imported with the same note gives the same commit.
struct Receiver {
    explicit Receiver(StorageKind kind) : store(kind, "receiver")
    {
        for (int i = 0; i < 5; ++i)
            addLine(*db, i);
        KaHvRevisionControl::import(&store.storage(), db.get(), L"main", note(L"first"));
    }

    std::string apply(const std::vector<std::uint8_t>& patch, const KaString& branch = L"main")
    {
        auto stream = KaMemoryStream::createNew(patch);
        return messageOf([&] { KaHvRevisionControl::applyPatch(&store.storage(), stream.get(), branch); });
    }

    Store store;
    KaSmartPtr<KaDbDatabase> db = kaCreate<KaDbDatabase>();
};

TEST(Patch, APatchAcrossAMergeBringsEveryParentAndEveryRevision)
{
    // Each kind of repository sends to itself and to the next kind.
    for (std::size_t i = 0; i < 2 * std::size(kStorageKinds); ++i) {
        const StorageKind kind = kStorageKinds[i / 2];
        const StorageKind to = kStorageKinds[(i / 2 + i % 2) % std::size(kStorageKinds)];
        SCOPED_TRACE(std::string(nameOf(kind)) + " to " + nameOf(to));
        Store source(kind);
        History history(source);
        Receiver receiver(to);
        ASSERT_EQ(labelOf(receiver.store.storage(), L"main"), history.root);

        const KaHvDigest tip = labelOf(source.storage(), L"main");
        const auto patch = KaHvRevisionControl::makePatch(&source.storage(), history.root, tip);
        EXPECT_EQ(patch->tell(), patch->length());
        std::vector<std::uint8_t> flipped = bytesOf(*patch);
        flipped.back() ^= 0x80;
        EXPECT_EQ(receiver.apply(flipped), "CRC error");
        receiver.store.reopen();
        EXPECT_EQ(labelOf(receiver.store.storage(), L"main"), history.root);
        EXPECT_EQ(receiver.apply(bytesOf(*patch)), "");
        EXPECT_EQ(labelOf(receiver.store.storage(), L"main"), tip);
        receiver.store.reopen();
        const std::set<KaHvDigest> received = historyOf(receiver.store.storage(), tip);
        EXPECT_EQ(received, historyOf(source.storage(), tip));
        for (const KaHvDigest& commit : received)
            EXPECT_EQ(contentOf(*receiver.store.checkoutCommit(commit)), history.contents.at(commit));

        // Applying it again finds the label moved on.
        EXPECT_EQ(receiver.apply(bytesOf(*patch)), "Branch mainis ahead of this patch");
    }
}

TEST(Patch, DamagedOrMisplacedPatchesAreRefusedAndLeaveTheLabel)
{
    Store source(StorageKind::kMemory);
    History history(source);
    const KaHvDigest tip = labelOf(source.storage(), L"main");
    const std::vector<std::uint8_t> patch =
        bytesOf(*KaHvRevisionControl::makePatch(&source.storage(), history.root, tip));
    // The first entry changes neither header nor class map: its handle map's length follows three flags.
    auto reading = KaMemoryStream::createNew(patch);
    reading->seek(26 + 20);
    KaHvCommit first;
    first.read(*reading);
    const std::size_t firstBlob = reading->tell() + 3;
    ASSERT_EQ(patch[firstBlob - 1], 1);
    const auto changed = [&](auto edit) {
        std::vector<std::uint8_t> bytes = patch;
        edit(bytes);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> patch;
        KaString branch;
        std::string message;
    };
    const Case cases[] = {
        {"flipped last byte", changed([](auto& b) { b.back() ^= 0x01; }), L"main", "CRC error"},
        {"flipped base", changed([](auto& b) { b[2] ^= 0x01; }), L"main",
         "Branch mainis ahead of this patch"},
        {"version 2", changed([](auto& b) { b[0] = 2; }), L"main", "Unsupported patch version"},
        {"missing branch", patch, L"other", "Invalid branch"},
        {"truncated", changed([](auto& b) { b.resize(b.size() / 2); }), L"main", "Unexpected end of file"},
        {"huge blob length", changed([&](auto& b) { b[firstBlob + 7] = 0x7F; }), L"main",
         "Unexpected end of file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Receiver receiver(StorageKind::kMemory);
        EXPECT_EQ(receiver.apply(c.patch, c.branch), c.message);
        EXPECT_EQ(labelOf(receiver.store.storage(), L"main"), history.root);
    }
}

TEST(Patch, ChoosingTheCommits)
{
    Store source(StorageKind::kMemory);
    History history(source);
    KaHvStorage& storage = source.storage();
    const KaHvDigest tip = labelOf(storage, L"main");
    const auto same = KaHvRevisionControl::makePatch(&storage, tip, tip);
    EXPECT_EQ(same->length(), 26u);
    EXPECT_EQ(messageOf([&] { KaHvRevisionControl::makePatch(&storage, tip, history.root); }),
              "First revision must be an ancestor of a second!");
    // A side commit of the merge is no ancestor of the main line before it.
    const KaHvDigest side = labelOf(storage, L"feature");
    const KaHvDigest beforeMerge = parentsOf(storage, parentsOf(storage, tip).front()).front();
    EXPECT_EQ(messageOf([&] { KaHvRevisionControl::makePatch(&storage, side, beforeMerge); }),
              "First revision must be an ancestor of a second!");

    Store other(StorageKind::kMemory, "other");
    auto unrelated = kaCreate<KaDbDatabase>();
    addLine(*unrelated, 99);
    KaHvRevisionControl::import(&storage, unrelated.get(), L"alone", note(L"alone"));
    EXPECT_EQ(messageOf([&] { KaHvRevisionControl::makePatch(&storage, labelOf(storage, L"alone"), tip); }),
              "Unrelated revisions!");

    // From the merge's side branch to the tip: only the commits the side branch lacks travel.
    Receiver receiver(StorageKind::kMemory);
    receiver.apply(bytesOf(*KaHvRevisionControl::makePatch(&storage, history.root, side)));
    EXPECT_EQ(labelOf(receiver.store.storage(), L"main"), side);
    EXPECT_EQ(receiver.apply(bytesOf(*KaHvRevisionControl::makePatch(&storage, side, tip))), "");
    EXPECT_EQ(historyOf(receiver.store.storage(), tip), historyOf(storage, tip));
}

TEST(Patch, APatchLackingWhatItsCommitsNeedDoesNotMoveTheLabel)
{
    Store source(StorageKind::kMemory);
    History history(source);
    KaHvStorage& storage = source.storage();
    const KaHvDigest tip = labelOf(storage, L"main");
    // The commit of the header edit, and a patch from it presented as one from the first commit: the
    // edited header, which the receiver never got, is not carried again.
    const KaHvDigest edited = parentsOf(storage, parentsOf(storage, parentsOf(storage, tip)[0])[0])[0];
    std::vector<std::uint8_t> patch = bytesOf(*KaHvRevisionControl::makePatch(&storage, edited, tip));
    std::copy(history.root.bytes.begin(), history.root.bytes.end(), patch.begin() + 2);
    Receiver receiver(StorageKind::kMemory);
    EXPECT_EQ(receiver.apply(patch), "The patch lacks data of its commits");
    EXPECT_EQ(labelOf(receiver.store.storage(), L"main"), history.root);
}

// Repository files that drawings write themselves frame their class maps otherwise than outside storages,
// so the same drawing imported into the two kinds gives two different first commits: a patch travels
// only between repositories of one kind.
TEST(Patch, RepositoryFilesOfDrawingsSendAndReceivePatchesAmongThemselves)
{
    BoundHistory source;
    const KaHvDigest tip = revisionStateOf(source.db.get())->revision;
    const auto patch = bytesOf(*KaHvRevisionControl::makePatch(&source.reader(), source.root, tip));

    TemporaryFolder folder;
    const KaString path = folder.file("receiver.hv");
    const auto open = [&](KaFileCreation creation) {
        return karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, creation);
    };
    auto db = kaCreate<KaDbDatabase>();
    for (int i = 0; i < 5; ++i)
        addLine(*db, i);
    KaHvRevisionControl::import(open(kCreateAlways).get(), db.get(), L"main", note(L"first"));
    ASSERT_EQ(revisionStateOf(db.get())->revision, source.root);
    const auto apply = [&](KaHvStorage* storage) {
        auto stream = KaMemoryStream::createNew(patch);
        return messageOf([&] { KaHvRevisionControl::applyPatch(storage, stream.get(), L"main"); });
    };
    // The drawing's own reader writes nothing; the file opened as a storage receives the patch.
    KaHvStorage* reader = KaHvRevisionControl::getDatabaseStorage(db.get(), nullptr);
    EXPECT_EQ(apply(reader), "The loader of a repository file writes nothing");
    EXPECT_EQ(resultOf([&] { KaHvRevisionControl::compressRevisionData(reader, 2, false); }), eInvalidInput);
    EXPECT_EQ(apply(KaHvRepositoryFile::open(open(kOpenExisting)).get()), "");

    KaSmartPtr<KaDbDatabase> received =
        KaHvRevisionControl::checkout(open(kOpenExisting).get(), nullptr, L"main", L"main", false);
    EXPECT_EQ(revisionStateOf(received.get())->revision, tip);
    for (const auto& [commit, content] : source.contents) {
        KaHvRevisionControl::resetBranch(received.get(), L"probe", commit);
        EXPECT_EQ(contentOf(*KaHvRevisionControl::checkout(open(kOpenExisting).get(), nullptr, L"probe",
                                                           L"probe", false)),
                  content);
    }

    for (const StorageKind kind : kStorageKinds) {
        SCOPED_TRACE(nameOf(kind));
        Receiver outside(kind);
        EXPECT_NE(labelOf(outside.store.storage(), L"main"), source.root);
        const KaHvDigest before = labelOf(outside.store.storage(), L"main");
        EXPECT_EQ(outside.apply(patch), "Branch mainis ahead of this patch");
        EXPECT_EQ(labelOf(outside.store.storage(), L"main"), before);
    }
}

} // namespace
