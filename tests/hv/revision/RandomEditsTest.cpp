#include "RevisionFixture.h"
#include "host/root/KaSystemServices.h"
#include "hv/revision/KaHvSqliteStorage.h"
#include "tests/support/Files.h"

#include <functional>
#include <random>

namespace {

using namespace test;

// The x of every line of model space, by handle: all that the random edits change.
using Lines = std::map<std::uint64_t, double>;

Lines linesOf(KaDbDatabase& db)
{
    Lines lines;
    // An erased line stays listed by its owner; in a checkout its handle holds nothing.
    for (const KaDbObjectId& id : modelSpace(db)->entityIds(true))
        if (const KaSmartPtr<KaDbObject> object = id.openObject())
            lines[id.handle().value()] = kaCast<KaDbLine>(object)->startPoint.x;
    return lines;
}

// Where the history is kept: a repository file, or the SQLite storage.
struct Backend {
    std::function<void(KaDbDatabase&)> import;
    std::function<KaSmartPtr<KaDbDatabase>(const KaString& label, bool partial)> checkout;
};

// Runs a random history of edits, commits, new branches, switches, compactions and reopenings against
// `backend`, and checks the drawing after every step against a model: the lines of each branch's tip.
void runRandomHistory(const Backend& backend, unsigned seed)
{
    std::mt19937 random(seed);
    const auto below = [&](std::size_t n) { return std::size_t(random() % n); };
    KaSmartPtr<KaDbDatabase> db = kaCreate<KaDbDatabase>();
    for (int i = 0; i < 6; ++i)
        addLine(*db, i);
    backend.import(*db);
    std::map<KaString, Lines> tips{{L"main", linesOf(*db)}};
    KaString current = L"main";
    Lines working = tips[current];
    int branches = 0;

    for (int step = 0; step < 60; ++step) {
        std::vector<KaDbObjectId> ids;
        for (const KaDbObjectId& id : modelSpace(*db)->entityIds(true))
            if (id.openObject())
                ids.push_back(id);
        switch (below(7)) {
        case 0:
            if (!ids.empty()) {
                const KaDbObjectId id = ids[below(ids.size())];
                moveLine(id, working[id.handle().value()] += 1);
            }
            break;
        case 1: working[addLine(*db, 100 + step).handle().value()] = 100 + step; break;
        case 2:
            if (ids.size() > 1) {
                const KaDbObjectId id = ids[below(ids.size())];
                id.openObject(KaDb::kForWrite)->erase();
                working.erase(id.handle().value());
            }
            break;
        case 3:
            KaHvRevisionControl::commit(db.get(), note(L"step"), L"", nullptr, nullptr);
            tips[current] = working;
            break;
        case 4: {
            KaHvRevisionControl::commit(db.get(), note(L"before switch"), L"", nullptr, nullptr);
            tips[current] = working;
            if (below(2) == 0) {
                // A new branch from here; its label comes with its first commit.
                const KaString name = KaString(L"b") + KaString(std::to_wstring(++branches));
                KaHvRevisionControl::switchBranch(db.get(), current, name, nullptr, false);
                KaHvRevisionControl::commit(db.get(), note(L"branch"), L"", nullptr, nullptr);
                current = name;
                tips[current] = working;
            } else {
                auto target = tips.begin();
                std::advance(target, below(tips.size()));
                current = target->first;
                KaHvRevisionControl::switchBranch(db.get(), current, L"", nullptr, false);
                working = target->second;
            }
            break;
        }
        case 5:
            // The edits not yet committed stay in the drawing, which goes on with the compacted history.
            KaHvRevisionControl::compressRevisionData(db.get(), 2, false);
            break;
        default:
            KaHvRevisionControl::commit(db.get(), note(L"before reopening"), L"", nullptr, nullptr);
            tips[current] = working;
            db = backend.checkout(current, below(2) == 0);
            break;
        }
        ASSERT_EQ(linesOf(*db), working) << "seed " << seed << ", step " << step;
    }
    for (const auto& [name, lines] : tips)
        EXPECT_EQ(linesOf(*backend.checkout(name, false)), lines) << "seed " << seed;
}

TEST(RandomHistory, MatchesAModelInARepositoryFileAndInSqlite)
{
    TemporaryFolder folder;
    const KaString path = folder.file("drawing.hv");
    const auto open = [&](KaFileCreation creation) {
        return karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, creation);
    };
    const Backend file{[&](KaDbDatabase& db) {
                           KaHvRevisionControl::import(open(kCreateAlways).get(), &db, L"main", note(L"0"));
                       },
                       [&](const KaString& label, bool partial) {
                           return KaHvRevisionControl::checkout(open(kOpenExisting).get(), nullptr, label,
                                                                label, partial);
                       }};
    auto sqlite = kaCreate<KaHvSqliteStorage>();
    sqlite->open(folder.file("drawing.sqlite"));
    const Backend storage{
        [&](KaDbDatabase& db) { KaHvRevisionControl::import(sqlite.get(), &db, L"main", note(L"0")); },
        [&](const KaString& label, bool partial) {
            return KaHvRevisionControl::checkout(sqlite.get(), nullptr, label, label, partial);
        }};
    for (unsigned seed : {1u, 2u, 3u})
        runRandomHistory(file, seed);
    runRandomHistory(storage, 4);
}

} // namespace
