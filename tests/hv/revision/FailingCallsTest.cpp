#include "HistoryFixture.h"
#include "tests/support/Errors.h"
#include "tests/support/FailingServices.h"
#include "tests/support/revision/FailingSqlite.h"

#include <functional>

namespace {

using namespace test;

using Content = std::map<std::uint64_t, std::vector<std::uint8_t>>;

constexpr unsigned short kDepth = 2;

KaStreamBufPtr openFile(const KaString& path, KaFileCreation creation = kOpenExisting)
{
    return karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, creation);
}

// A history over two repositories, repository files or SQLite files: "drawing", which a drawing is
// imported into and commits to, and "mirror", which takes a patch of it. Every revision committed is
// kept with the drawing as it was when committed.
class SweptHistory {
public:
    struct Step {
        const char* name;
        std::function<void(SweptHistory&)> run;
    };

    explicit SweptHistory(StorageKind kind) : kind(kind) {}

    /// A session of the repository at `path`, new or as the file holds it.
    KaSmartPtr<KaHvStorage> storageAt(const KaString& path, bool create) const
    {
        if (kind == StorageKind::kSqlite) {
            auto storage = kaCreate<KaHvSqliteStorage>();
            storage->open(path);
            return KaSmartPtr<KaHvStorage>(storage.get());
        }
        return KaSmartPtr<KaHvStorage>(create
                                           ? KaHvRepositoryFile::create(openFile(path, kCreateAlways)).get()
                                           : KaHvRepositoryFile::open(openFile(path)).get());
    }

    static const std::vector<Step>& steps();

    /// Every revision recorded checks out of a new session of its file exactly as it was committed.
    void expectRevisionsIntact() const
    {
        for (const auto& [path, revisions] :
             {std::pair{drawingPath, &drawingRevisions}, std::pair{mirrorPath, &mirrorRevisions}}) {
            if (revisions->empty())
                continue;
            const KaSmartPtr<KaHvStorage> file = storageAt(path, false);
            for (const auto& [commit, content] : *revisions) {
                file->setLabel(L"probe", commit); // never saved
                EXPECT_EQ(
                    contentOf(*KaHvRevisionControl::checkout(file.get(), nullptr, L"probe", L"probe", false)),
                    content)
                    << path.toUtf8();
            }
        }
    }

    /// The drawing, or else a new session of its file, commits one more revision, which a later
    /// session finds on the drawing's branch.
    void expectACommit(bool sameSession)
    {
        const KaDbHandle line = lines[4].handle();
        if (!revisionStateOf(db.get())) {
            const auto file = storageAt(drawingPath, true);
            KaHvRevisionControl::import(file.get(), db.get(), L"main", note(L"again"));
        } else if (!sameSession) {
            const auto file = storageAt(drawingPath, false);
            db = KaHvRevisionControl::checkout(file.get(), nullptr, L"main", L"main", false);
        }
        moveLine(db->getKaDbObjectId(line, false), 99);
        KaHvRevisionControl::commit(db.get(), note(L"after"), L"", nullptr, nullptr);
        const KaSmartPtr<KaHvStorageInfo> state = revisionStateOf(db.get());
        const KaSmartPtr<KaHvStorage> file = storageAt(drawingPath, false);
        EXPECT_EQ(labelOf(*file, state->branch), state->revision);
        file->setLabel(L"probe", state->revision);
        EXPECT_EQ(contentOf(*KaHvRevisionControl::checkout(file.get(), nullptr, L"probe", L"probe", false)),
                  contentOf(*db));
    }

    void commit(const KaString& branch = L"")
    {
        KaHvRevisionControl::commit(db.get(), note(L"next"), branch, nullptr, nullptr);
        drawingRevisions[revisionStateOf(db.get())->revision] = contentOf(*db);
    }
    KaHvStorage& drawingReader() const { return *KaHvRevisionControl::getDatabaseStorage(db.get(), nullptr); }

    StorageKind kind;
    TemporaryFolder folder;
    KaString drawingPath = folder.file(kind == StorageKind::kSqlite ? "drawing.sqlite" : "drawing.hv");
    KaString mirrorPath = folder.file(kind == StorageKind::kSqlite ? "mirror.sqlite" : "mirror.hv");
    KaSmartPtr<KaDbDatabase> db = kaCreate<KaDbDatabase>();
    std::vector<KaDbObjectId> lines;
    KaHvDigest root;
    KaSmartPtr<KaHvStorage> mirror;
    std::map<KaHvDigest, Content> drawingRevisions, mirrorRevisions;
};

// Import, commits on two branches, a merge, label moves, a patch made and applied, compaction in place
// and by rewrite, and a commit after it.
const std::vector<SweptHistory::Step>& SweptHistory::steps()
{
    static const std::vector<Step> steps = {
        {"import",
         [](SweptHistory& h) {
             for (int i = 0; i < 5; ++i)
                 h.lines.push_back(addLine(*h.db, i));
             const auto file = h.storageAt(h.drawingPath, true);
             KaHvRevisionControl::import(file.get(), h.db.get(), L"main", note(L"first"));
             h.root = revisionStateOf(h.db.get())->revision;
             h.drawingRevisions[h.root] = contentOf(*h.db);
         }},
        {"commit",
         [](SweptHistory& h) {
             moveLine(h.lines[0], 10);
             h.commit();
         }},
        {"commit on a second branch",
         [](SweptHistory& h) {
             KaHvRevisionControl::switchBranch(h.db.get(), L"main", L"feature", nullptr, false);
             moveLine(h.lines[1], 21);
             h.commit();
             KaHvRevisionControl::switchBranch(h.db.get(), L"main", L"main", nullptr, false);
         }},
        {"commit",
         [](SweptHistory& h) {
             moveLine(h.lines[2], 22);
             h.commit();
         }},
        {"merge",
         [](SweptHistory& h) {
             KaArray<KaDbHandle> conflicts;
             KaHvRevisionControl::merge(h.db.get(), conflicts, kWorkingWins, L"feature", true);
             h.commit(L"feature");
         }},
        {"branch reset",
         [](SweptHistory& h) { KaHvRevisionControl::resetBranch(h.db.get(), L"old", h.root); }},
        {"import of the mirror",
         [](SweptHistory& h) {
             auto copy = kaCreate<KaDbDatabase>();
             for (int i = 0; i < 5; ++i)
                 addLine(*copy, i);
             h.mirror = h.storageAt(h.mirrorPath, true);
             KaHvRevisionControl::import(h.mirror.get(), copy.get(), L"main", note(L"first"));
             h.mirrorRevisions[h.root] = h.drawingRevisions.at(h.root);
         }},
        {"patch",
         [](SweptHistory& h) {
             const KaHvDigest tip = revisionStateOf(h.db.get())->revision;
             const auto patch = KaHvRevisionControl::makePatch(&h.drawingReader(), h.root, tip);
             patch->rewind();
             KaHvRevisionControl::applyPatch(h.mirror.get(), patch.get(), L"main");
             for (const KaHvDigest& commit : historyOf(h.drawingReader(), tip))
                 h.mirrorRevisions[commit] = h.drawingRevisions.at(commit);
         }},
        {"branch reset of a storage",
         [](SweptHistory& h) { KaHvRevisionControl::resetBranch(h.mirror.get(), L"old", h.root); }},
        {"compaction in place",
         [](SweptHistory& h) { KaHvRevisionControl::compressRevisionData(h.mirror.get(), kDepth, true); }},
        {"compaction by rewrite",
         [](SweptHistory& h) { KaHvRevisionControl::compressRevisionData(h.db.get(), kDepth, false); }},
        {"commit after compaction",
         [](SweptHistory& h) {
             moveLine(h.lines[3], 23);
             h.commit();
         }},
    };
    return steps;
}

// Fails the `calls`-th system call that changes a file of the repositories (or of SQLite's, under
// `Failing`), once or from then on, in a history run from the start; answers false when the history
// ran through without reaching it.
template <class Failing>
bool failOneCall(StorageKind kind, int calls, typename Failing::Mode mode)
{
    using Mode = typename Failing::Mode;
    SweptHistory history(kind);
    Failing services;
    services.failAfter(calls, mode);
    for (const SweptHistory::Step& step : SweptHistory::steps()) {
        const KaResult result = resultOf([&] { step.run(history); });
        if (!services.hasFailed()) {
            EXPECT_EQ(result, eOk) << step.name;
            continue;
        }
        const std::string failedCall = services.failedCall();
        services.stopFailing();
        SCOPED_TRACE(testing::Message() << step.name << ", call " << calls
                                        << (mode == Mode::Once ? ", once" : ", from then on"));
        // Closing a file that a reading session held cannot report its failure, and loses nothing; nor
        // can copying SQLite's log into its database file once the transaction is durable in the log.
        if (failedCall != "close" && !failedCall.starts_with("checkpoint")) {
            EXPECT_NE(result, eOk) << "a failed " << failedCall << " reported as success";
        }
        history.expectRevisionsIntact();
        // After one failed call the session goes on; after a failing disk a later session does.
        history.expectACommit(mode == Mode::Once);
        return true;
    }
    return false;
}

template <class Failing>
void sweep(StorageKind kind, int stride)
{
    using Mode = typename Failing::Mode;
    for (const Mode mode : {Mode::Once, Mode::Crash}) {
        int calls = 0;
        while (failOneCall<Failing>(kind, calls, mode) && !testing::Test::HasFailure())
            calls += stride;
        EXPECT_GT(calls, 40); // the history reached every operation
    }
}

// Every operation of the history reports a failed call as failed, keeps every revision committed
// before it, and leaves the repository taking commits, on repository files and on SQLite (under its
// own file layer). This samples the calls; the full sweep is `scripts/sweep`.
TEST(FailingCalls, AFailedCallLosesNoRevisionAndTheRepositoryGoesOn)
{
    sweep<FailingServices>(StorageKind::kFile, 7);
    sweep<FailingSqlite>(StorageKind::kSqlite, 29); // its history makes four times the calls
}

TEST(FailingCalls, DISABLED_EveryCallOfTheHistory)
{
    sweep<FailingServices>(StorageKind::kFile, 1);
    sweep<FailingSqlite>(StorageKind::kSqlite, 1);
}

} // namespace

namespace {

// A label move, patch or compression of a repository file that fails keeps nothing in memory for the
// next save to write; in particular an empty patch finds the label where the file has it.
TEST(FailingCalls, AFailedOperationOnARepositoryFileLeavesNothingForTheNextSave)
{
    using Operation = std::function<void(KaHvStorage&, const History&)>;
    const std::pair<const char*, Operation> operations[] = {
        {"branch reset",
         [](KaHvStorage& storage, const History&) {
             KaHvRevisionControl::resetBranch(&storage, L"moved", labelOf(storage, L"main"));
         }},
        {"patch",
         [](KaHvStorage& storage, const History& history) {
             const auto patch =
                 KaHvRevisionControl::makePatch(&storage, history.root, labelOf(storage, L"main"));
             patch->rewind();
             KaHvRevisionControl::applyPatch(&storage, patch.get(), L"moved");
         }},
        {"compaction in place",
         [](KaHvStorage& storage, const History&) {
             KaHvRevisionControl::compressRevisionData(&storage, kDepth, true);
         }},
    };
    for (const auto& [name, run] : operations) {
        const Operation& operation = run; // a lambda cannot take a structured binding
        for (int calls = 0;; ++calls) {
            SCOPED_TRACE(testing::Message() << name << ", call " << calls);
            FailingServices services;
            Store store(StorageKind::kFile);
            History history(store);
            KaHvStorage& storage = store.storage();
            KaHvRevisionControl::resetBranch(&storage, L"moved", history.root);
            KaHvBranchMap labels;
            storage.getBranchList(labels);
            const std::size_t differences =
                static_cast<KaHvRepositoryFile&>(storage).indexes().diffIndex->size();

            services.failAfter(calls);
            const KaResult result = resultOf([&] { operation(storage, history); });
            const bool failed = services.hasFailed();
            services.stopFailing();
            if (!failed) {
                EXPECT_EQ(result, eOk);
                break;
            }
            EXPECT_NE(result, eOk);
            EXPECT_EQ(labelOf(storage, L"moved"), history.root);
            const auto empty = KaHvRevisionControl::makePatch(&storage, history.root, history.root);
            empty->rewind();
            EXPECT_EQ(resultOf([&] { KaHvRevisionControl::applyPatch(&storage, empty.get(), L"moved"); }),
                      eOk);

            KaHvRevisionControl::resetBranch(&storage, L"later", history.root);
            store.reopen();
            labels[L"later"] = history.root;
            KaHvBranchMap saved;
            store.storage().getBranchList(saved);
            EXPECT_EQ(saved, labels);
            EXPECT_EQ(static_cast<KaHvRepositoryFile&>(store.storage()).indexes().diffIndex->size(),
                      differences);
        }
    }
}

} // namespace

namespace {

// A commit whose save fails at any call, once, leaves the file's lock free and its state as it was for
// a second session on it, which waits for nothing and commits.
TEST(FailingCalls, AFailedSaveLeavesTheFileToAnotherSession)
{
    for (int calls = 0;; ++calls) {
        SCOPED_TRACE(testing::Message() << "call " << calls);
        const TemporaryFolder folder;
        const KaString path = folder.file("drawing.hv");
        auto db = kaCreate<KaDbDatabase>();
        const KaDbHandle line = addLine(*db, 0).handle();
        KaHvRevisionControl::import(openFile(path, kCreateAlways).get(), db.get(), L"main", note(L"first"));
        const auto second =
            KaHvRevisionControl::checkout(openFile(path).get(), nullptr, L"main", L"main", false);

        FailingServices services;
        const auto first =
            KaHvRevisionControl::checkout(openFile(path).get(), nullptr, L"main", L"main", false);
        moveLine(first->getKaDbObjectId(line, false), 1);
        services.failAfter(calls);
        const KaResult result = resultOf(
            [&] { KaHvRevisionControl::commit(first.get(), note(L"failed"), L"", nullptr, nullptr); });
        const bool failed = services.hasFailed();
        services.stopFailing();
        if (!failed) {
            EXPECT_EQ(result, eOk);
            break;
        }
        EXPECT_NE(result, eOk);
        moveLine(second->getKaDbObjectId(line, false), 2);
        KaHvRevisionControl::commit(second.get(), note(L"second"), L"", nullptr, nullptr);
        EXPECT_EQ(
            contentOf(*KaHvRevisionControl::checkout(openFile(path).get(), nullptr, L"main", L"main", false)),
            contentOf(*second));
    }
}

} // namespace
