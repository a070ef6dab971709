#pragma once

#include "RevisionFixture.h"
#include "host/root/KaSystemServices.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/KaHvSqliteStorage.h"
#include "tests/support/Files.h"

#include <set>

namespace test {

enum class StorageKind { kMemory, kSqlite, kFile };
constexpr StorageKind kStorageKinds[] = {StorageKind::kMemory, StorageKind::kSqlite, StorageKind::kFile};

inline const char* nameOf(StorageKind kind)
{
    return kind == StorageKind::kMemory ? "memory" : kind == StorageKind::kSqlite ? "sqlite" : "file";
}

/// One repository of each kind: in memory, on SQLite, or a repository file.
class Store {
public:
    explicit Store(StorageKind kind, const char* name = "drawing") : kind_(kind)
    {
        const std::string base(name);
        if (kind == StorageKind::kSqlite) {
            sqlite_ = kaCreate<KaHvSqliteStorage>();
            sqlite_->open(folder_.file(base + ".sqlite"));
        } else if (kind == StorageKind::kFile) {
            path_ = folder_.file(base + ".hv");
            file_ = KaHvRepositoryFile::create(
                karxSystemServices()->createFile(path_, kFileReadWrite, kShareDenyWrite, kCreateAlways));
        }
    }

    KaHvStorage& storage()
    {
        if (sqlite_)
            return *sqlite_;
        if (file_)
            return *file_;
        return memory_;
    }
    StorageKind kind() const { return kind_; }
    const KaString& path() const { return path_; }
    const TemporaryFolder& folder() const { return folder_; }

    /// Opens a repository file again from its path, as a later session would.
    void reopen()
    {
        if (file_)
            file_ = KaHvRepositoryFile::open(
                karxSystemServices()->createFile(path_, kFileReadWrite, kShareDenyWrite, kOpenExisting));
    }

    KaSmartPtr<KaDbDatabase> checkoutCommit(const KaHvDigest& commit)
    {
        storage().setLabel(L"probe", commit);
        return KaHvRevisionControl::checkout(&storage(), nullptr, L"probe", L"probe", false);
    }

private:
    StorageKind kind_;
    TemporaryFolder folder_;
    KaString path_;
    KaStaticRxObject<MemoryStorage> memory_;
    KaSmartPtr<KaHvSqliteStorage> sqlite_;
    KaSmartPtr<KaHvRepositoryFile> file_;
};

inline std::vector<KaHvDigest> parentsOf(KaHvStorage& storage, const KaHvDigest& commit)
{
    KaHvCommit record;
    record.read(*storage.read(commit, nullptr));
    return {record.info.parents.begin(), record.info.parents.end()};
}

/// Every commit that `tip` stands on, itself included.
inline std::set<KaHvDigest> historyOf(KaHvStorage& storage, const KaHvDigest& tip)
{
    std::set<KaHvDigest> seen{tip};
    std::vector<KaHvDigest> pending{tip};
    while (!pending.empty()) {
        const KaHvDigest current = pending.back();
        pending.pop_back();
        for (const KaHvDigest& parent : parentsOf(storage, current))
            if (seen.insert(parent).second)
                pending.push_back(parent);
    }
    return seen;
}

/// The edits of a history's start: `line` goes A, B, A, an empty commit, then a header edit, each
/// committed by `commit`.
template <class Commit>
void firstEdits(KaDbDatabase& db, const KaDbObjectId& line, Commit commit)
{
    moveLine(line, 10);
    commit();
    moveLine(line, 0);
    commit();
    commit(); // nothing changed
    KaDbDatabaseSummaryInfo summary = db.summaryInfo();
    summary.setText(0, L"Site plan");
    db.setSummaryInfo(summary);
    commit();
}

/// The edits of a history's end: line 2 moves on "main", "feature" is merged in and committed as the
/// merge's second parent, then line 3 moves; `commit` takes the branch named.
template <class Commit>
void lastEdits(KaDbDatabase& db, const std::vector<KaDbObjectId>& lines, Commit commit)
{
    moveLine(lines[2], 22);
    commit(L"");
    KaArray<KaDbHandle> conflicts;
    KaHvRevisionControl::merge(&db, conflicts, kWorkingWins, L"feature", true);
    commit(L"feature");
    moveLine(lines[3], 23);
    commit(L"");
}

/// Five lines imported into "main"; then line 0 goes A, B, A, an empty commit, a header edit, a
/// branch "feature" of two commits merged back in the middle of "main", and one commit after it.
struct History {
    explicit History(Store& store) : store(store)
    {
        for (int i = 0; i < 5; ++i)
            lines.push_back(addLine(*db, i));
        KaHvRevisionControl::import(&store.storage(), db.get(), L"main", note(L"first"));
        root = labelOf(store.storage(), L"main");
        firstEdits(*db, lines[0], [this] { commit(); });

        feature = KaHvRevisionControl::checkout(&store.storage(), nullptr, L"feature", L"main", false);
        moveLine(feature->getKaDbObjectId(lines[1].handle(), false), 21);
        commit(feature.get());
        addLine(*feature, 30);
        commit(feature.get());

        lastEdits(*db, lines, [this](const KaString& branch) { commit(nullptr, branch); });
        for (const KaHvDigest& commit : historyOf(store.storage(), labelOf(store.storage(), L"main")))
            contents[commit] = contentOf(*store.checkoutCommit(commit));
    }

    void commit(KaDbDatabase* into = nullptr, const KaString& branch = L"")
    {
        KaHvRevisionControl::commit(into ? into : db.get(), note(L"next"), branch, nullptr, nullptr);
    }

    Store& store;
    KaSmartPtr<KaDbDatabase> db = kaCreate<KaDbDatabase>();
    KaSmartPtr<KaDbDatabase> feature;
    std::vector<KaDbObjectId> lines;
    KaHvDigest root;
    std::map<KaHvDigest, std::map<std::uint64_t, std::vector<std::uint8_t>>> contents;
};

/// A repository file that its drawing reads and writes through its loader and writers: five lines
/// imported from a stream into "main", and the same history as `History`, "feature" committed after a
/// switch.
struct BoundHistory {
    BoundHistory()
    {
        for (int i = 0; i < 5; ++i)
            lines.push_back(addLine(*db, i));
        KaHvRevisionControl::import(open(kCreateAlways).get(), db.get(), L"main", note(L"first"));
        root = revisionStateOf(db.get())->revision;
        firstEdits(*db, lines[0], [this] { commit(); });

        // One drawing takes both branches: a second one could not save after this one did.
        KaHvRevisionControl::switchBranch(db.get(), L"main", L"feature", nullptr, false);
        moveLine(lines[1], 21);
        commit();
        addLine(*db, 30);
        commit();
        KaHvRevisionControl::switchBranch(db.get(), L"main", L"main", nullptr, false);

        lastEdits(*db, lines, [this](const KaString& branch) { commit(nullptr, branch); });
        for (const KaHvDigest& commit : historyOf(reader(), revisionStateOf(db.get())->revision))
            contents[commit] = contentOf(*checkoutCommit(commit));
    }

    KaStreamBufPtr open(KaFileCreation creation = kOpenExisting) const
    {
        return karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, creation);
    }
    KaSmartPtr<KaDbDatabase> checkout(const KaString& branch, const KaString& label,
                                      bool partial = false) const
    {
        return KaHvRevisionControl::checkout(open().get(), nullptr, branch, label, partial);
    }
    /// The drawing's own reader of the file.
    KaHvStorage& reader() const { return *KaHvRevisionControl::getDatabaseStorage(db.get(), nullptr); }
    /// A later session's drawing of `commit`, through a label the drawing moves there.
    KaSmartPtr<KaDbDatabase> checkoutCommit(const KaHvDigest& commit) const
    {
        KaHvRevisionControl::resetBranch(db.get(), L"probe", commit);
        return checkout(L"probe", L"probe");
    }
    void commit(KaDbDatabase* into = nullptr, const KaString& branch = L"")
    {
        KaHvRevisionControl::commit(into ? into : db.get(), note(L"next"), branch, nullptr, nullptr);
    }

    TemporaryFolder folder;
    KaString path = folder.file("drawing.hv");
    KaSmartPtr<KaDbDatabase> db = kaCreate<KaDbDatabase>();
    std::vector<KaDbObjectId> lines;
    KaHvDigest root;
    std::map<KaHvDigest, std::map<std::uint64_t, std::vector<std::uint8_t>>> contents;
};

} // namespace test
