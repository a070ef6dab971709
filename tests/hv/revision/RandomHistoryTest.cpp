/*
 * Drives a seeded random mix of edits, commits, merges, compactions and patches, then checks that
 * no recorded commit has changed its content. The constructor fills the store and the mirror from
 * equal drawings, step() performs one operation, and record() keeps a drawing's content under the
 * digest of its current revision. The test runs forty steps for each storage kind and seed and
 * compares only at the end, so a commit is checked after everything the later steps did to the
 * storage.
 */
#include "HistoryFixture.h"

#include <random>

namespace {

using namespace test;

using Content = std::map<std::uint64_t, std::vector<std::uint8_t>>;

// Two drawings of one repository, "main" and "feature", edited, committed, merged, compressed and sent
// as patches to a mirror in a random order. Every commit keeps the content it had when it was made.
struct RandomHistory {
    explicit RandomHistory(StorageKind kind, unsigned seed)
        : store(kind), mirror(kind, "mirror"), random(seed)
    {
        for (int i = 0; i < 4; ++i)
            addLine(*main, i);
        KaHvRevisionControl::import(&store.storage(), main.get(), L"main", note(L"first"));
        record(*main);
        auto copy = kaCreate<KaDbDatabase>();
        // These must be the same four lines as in main: the last loop of the test looks up the
        // mirror's commits in contents by digest, so both imports have to yield the same first
        // commit.
        for (int i = 0; i < 4; ++i)
            addLine(*copy, i);
        KaHvRevisionControl::import(&mirror.storage(), copy.get(), L"main", note(L"first"));
        store.storage().setLabel(L"feature", labelOf(store.storage(), L"main"));
        feature = KaHvRevisionControl::checkout(&store.storage(), nullptr, L"feature", L"main", false);
    }

    void record(KaDbDatabase& db) { contents[revisionStateOf(&db)->revision] = contentOf(db); }

    KaDbObjectId someLine(KaDbDatabase& db)
    {
        std::vector<KaDbObjectId> ids;
        for (const KaDbObjectId& id : modelSpace(db)->entityIds(true))
            if (!id.isErased() && id.stub()->held())
                ids.push_back(id);
        // No step erases a line, so the first four keep this list from being empty and the modulo
        // from dividing by zero.
        return ids[random() % ids.size()];
    }

    void step()
    {
        // Case 3 replaces feature, which may destroy the drawing this refers to, so db must not be
        // used after that.
        KaDbDatabase& db = random() % 2 ? *main : *feature;
        switch (random() % 7) {
        case 0: moveLine(someLine(db), double(random() % 100)); break;
        case 1: addLine(db, double(random() % 100)); break;
        case 2:
            KaHvRevisionControl::commit(&db, note(L"step"), L"", nullptr, nullptr);
            record(db);
            break;
        case 3: {
            KaArray<KaDbHandle> conflicts;
            const auto policy = random() % 2 ? kTargetWins : kWorkingWins;
            if (KaHvRevisionControl::merge(main.get(), conflicts, policy, L"feature", true)) {
                KaHvRevisionControl::commit(main.get(), note(L"merge"), L"feature", nullptr, nullptr);
                record(*main);
                // The feature drawing goes on from the merge.
                feature =
                    KaHvRevisionControl::checkout(&store.storage(), nullptr, L"feature", L"feature", false);
            }
            break;
        }
        case 4: KaHvRevisionControl::compressRevisionData(&store.storage(), 1 + random() % 3, true); break;
        case 5: {
            // The mirror's main moves only by these patches, so its tip is a commit the store has
            // too. With nothing new on the store's main, both ends of the patch are the same
            // commit.
            const KaHvDigest from = labelOf(mirror.storage(), L"main");
            const auto patch =
                KaHvRevisionControl::makePatch(&store.storage(), from, labelOf(store.storage(), L"main"));
            patch->rewind();
            KaHvRevisionControl::applyPatch(&mirror.storage(), patch.get(), L"main");
            break;
        }
        default: break;
        }
    }

    // Members are destroyed in reverse order, so the drawings go before the storages they are
    // bound to.
    Store store, mirror;
    std::mt19937 random;
    KaSmartPtr<KaDbDatabase> main = kaCreate<KaDbDatabase>();
    KaSmartPtr<KaDbDatabase> feature;
    std::map<KaHvDigest, Content> contents;
};

TEST(RandomHistory, EveryCommitKeepsItsContentThroughMergesPatchesAndCompression)
{
    for (StorageKind kind : kStorageKinds) {
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(nameOf(kind)) + " seed " + std::to_string(seed));
            RandomHistory history(kind, seed);
            for (int i = 0; i < 40; ++i)
                history.step();
            for (const auto& [commit, content] : history.contents)
                ASSERT_EQ(contentOf(*history.store.checkoutCommit(commit)), content);
            const KaHvDigest mirrored = labelOf(history.mirror.storage(), L"main");
            // at() throws for a digest that was never recorded, so a commit known only to the
            // mirror fails the test as well.
            for (const KaHvDigest& commit : historyOf(history.mirror.storage(), mirrored))
                ASSERT_EQ(contentOf(*history.mirror.checkoutCommit(commit)), history.contents.at(commit));
        }
    }
}

} // namespace
