/*
 * Exercises drawings whose history lives in a repository file on disk: committing, switching
 * branches, moving labels, and what survives refused, interrupted or damaged writes. Most tests
 * start from a FileRepository, which imports ten lines on "main", take one or more drawings out of
 * it with checkout(), change them, and compare their content with that of a fresh checkout. The
 * fresh checkout matters, because it shows what reached the file and not what a drawing holds in
 * memory. The torn-write tests repeat one operation with a later point of failure in each round
 * until a round completes without one.
 */
#include "RevisionFixture.h"
#include "host/drawing/KaPagedFile.h"
#include "host/root/KaFileReplacement.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaSystemServices.h"
#include "hv/revision/KaHvDwgLoader.h"
#include "hv/revision/LocalChanges.h"
#include "tests/support/Errors.h"
#include "tests/support/FailingServices.h"
#include "tests/support/Files.h"

#include <set>

namespace {

using namespace test;

// A drawing of ten lines imported into a repository file on "main".
struct FileRepository {
    // Declared first because path is built from it, and so destroyed last, after the original
    // drawing, which stays bound to a file in this folder.
    TemporaryFolder folder;
    KaString path = folder.file("drawing.hv");
    // Handles and not object ids, since a handle finds the same line in any checkout. The line at
    // index i starts at x = i.
    std::vector<KaDbHandle> lines;
    KaSmartPtr<KaDbDatabase> original = kaCreate<KaDbDatabase>();

    FileRepository()
    {
        for (int i = 0; i < 10; ++i)
            lines.push_back(addLine(*original, i).handle());
        KaHvRevisionControl::import(open(kCreateAlways).get(), original.get(), L"main", note(L"first"));
    }

    // Sharing is not denied, because tests keep several drawings on this one file at the same
    // time.
    KaStreamBufPtr open(KaFileCreation creation = kOpenExisting) const
    {
        return karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, creation);
    }

    KaSmartPtr<KaDbDatabase> checkout(bool partial = false) const
    {
        return KaHvRevisionControl::checkout(open().get(), nullptr, L"main", L"main", partial);
    }

    // Goes through a new checkout so that it reports the label saved in the file, whatever the
    // open drawings believe. It throws if "main" is missing.
    KaHvDigest tip() const
    {
        KaHvBranchMap branches;
        KaHvRevisionControl::getBranchList(checkout(true).get(), branches);
        return branches.at(L"main");
    }
};

void edit(KaDbDatabase& db, const FileRepository& repo)
{
    moveLine(db.getKaDbObjectId(repo.lines[1], false), 40);
    db.getKaDbObjectId(repo.lines[2], false).openObject(KaDb::kForWrite)->erase();
    addLine(db, 50);
}

TEST(RepositoryFileDrawing, CommitsAppendAndReopenAsTheDrawingCommitted)
{
    FileRepository repo;
    // The drawing that imported the file commits into it, and so does one checked out of it.
    moveLine(repo.original->getKaDbObjectId(repo.lines[3], false), 60);
    KaHvRevisionControl::commit(repo.original.get(), note(L"second"), L"", nullptr, nullptr);
    KaSmartPtr<KaDbDatabase> db = repo.checkout();
    EXPECT_EQ(contentOf(*db), contentOf(*repo.original));
    edit(*db, repo);
    KaHvRevisionControl::commit(db.get(), note(L"third"), L"", nullptr, nullptr);
    // After a commit the drawing itself must count as unchanged, or the next commit would store
    // the same objects again.
    EXPECT_TRUE(changedObjects(db.get(), *revisionStateOf(db.get())).empty());

    for (bool partial : {false, true}) {
        KaSmartPtr<KaDbDatabase> copy = repo.checkout(partial);
        const KaSmartPtr<KaHvStorageInfo> state = revisionStateOf(copy.get());
        EXPECT_EQ(state->revision, revisionStateOf(db.get())->revision);
        EXPECT_EQ(contentOf(*copy), contentOf(*db)) << (partial ? "partial" : "full");
        EXPECT_TRUE(changedObjects(copy.get(), *state).empty());
    }
}

TEST(RepositoryFileDrawing, ACommitRefusedBecauseAnotherWriterSavedChangesNothing)
{
    FileRepository repo;
    // Both drawings start from the same tip, so the commit of the first leaves the second behind
    // the file.
    KaSmartPtr<KaDbDatabase> first = repo.checkout(), second = repo.checkout();
    edit(*first, repo);
    KaHvRevisionControl::commit(first.get(), note(L"first wins"), L"", nullptr, nullptr);

    moveLine(second->getKaDbObjectId(repo.lines[4], false), 70);
    const KaSmartPtr<KaHvStorageInfo> state = revisionStateOf(second.get());
    const KaHvDigest before = state->revision;
    // A copy of the map, like the copied revision above, because state is the live object that a
    // commit would update.
    const KaHvHandleMap map = state->handleMap;
    EXPECT_NE(
        messageOf([&] { KaHvRevisionControl::commit(second.get(), note(L"late"), L"", nullptr, nullptr); }),
        "");
    EXPECT_EQ(state->revision, before);
    EXPECT_EQ(state->handleMap, map);
    EXPECT_EQ(changedObjects(second.get(), *state).size(), 1u);
    EXPECT_EQ(repo.tip(), revisionStateOf(first.get())->revision);
    EXPECT_EQ(contentOf(*repo.checkout()), contentOf(*first));

    // A label move is refused the same way, and takes the label back.
    EXPECT_NE(messageOf([&] { KaHvRevisionControl::resetBranch(second.get(), L"late", before); }), "");
    KaHvBranchMap branches;
    // Asks the refused drawing and not the file, to show that the label was also taken back in
    // memory.
    KaHvRevisionControl::getBranchList(second.get(), branches);
    EXPECT_FALSE(branches.contains(L"late"));
}

// A file replaced under its name, as by a compaction that stopped after its rename, takes no commit of
// a drawing still on the old one: it would be written where no later session looks.
TEST(RepositoryFileDrawing, ACommitIntoAFileReplacedUnderItsNameIsRefused)
{
    FileRepository repo;
    KaSmartPtr<KaDbDatabase> db = repo.checkout();
    {
        KaFileReplacement replacement(repo.path);
        // The new file gets the very same bytes, so its content cannot tell the two apart; only
        // the identity of the file behind the name has changed.
        const std::string copy = readFile(repo.path.toUtf8());
        replacement.stream()->putBytes(copy.data(), copy.size());
        replacement.commit();
    }
    edit(*db, repo);
    EXPECT_EQ(resultOf([&] { KaHvRevisionControl::commit(db.get(), note(L"lost"), L"", nullptr, nullptr); }),
              eFileWriteError);
    // The name now leads to the copy, which must still show the first import without the edits.
    EXPECT_EQ(contentOf(*repo.checkout()), contentOf(*repo.original));
}

TEST(RepositoryFileDrawing, SwitchesBetweenBranchesOfTheFile)
{
    FileRepository repo;
    KaSmartPtr<KaDbDatabase> db = repo.checkout();
    const auto first = contentOf(*db);
    // A non-empty third argument starts a new branch from the current one, while the empty one in
    // the calls below switches to a branch that exists.
    KaHvRevisionControl::switchBranch(db.get(), L"main", L"feature", nullptr, false);
    edit(*db, repo);
    KaHvRevisionControl::commit(db.get(), note(L"feature"), L"", nullptr, nullptr);
    const auto feature = contentOf(*db);

    KaHvRevisionControl::switchBranch(db.get(), L"main", L"", nullptr, false);
    EXPECT_EQ(contentOf(*db), first);
    KaHvRevisionControl::switchBranch(db.get(), L"feature", L"", nullptr, false);
    EXPECT_EQ(contentOf(*db), feature);
    // The switches above reuse one drawing; this checkout confirms that the file gives the same
    // content for the branch.
    EXPECT_EQ(
        contentOf(*KaHvRevisionControl::checkout(repo.open().get(), nullptr, L"feature", L"feature", false)),
        feature);
}

TEST(RepositoryFileDrawing, ACommitTornAnywhereLeavesTheOldTipOrTheNewAndCanBeRetried)
{
    bool reachedTheEnd = false;
    // Each round lets more calls through before the failure. The loop ends with the first round
    // that never fails, and the limit of 60 keeps it finite if that round does not come.
    for (int calls = 0; !reachedTheEnd && calls < 60; ++calls) {
        FileRepository repo;
        const KaHvDigest old = repo.tip();
        {
            FailingServices failing;
            failing.failAfter(calls, FailingServices::Mode::Crash);
            // Declared after failing, so this drawing is destroyed while the failing services are
            // still in place, and the checks below the block use new checkouts.
            KaSmartPtr<KaDbDatabase> db = repo.checkout();
            edit(*db, repo);
            const bool committed =
                messageOf([&] {
                    KaHvRevisionControl::commit(db.get(), note(L"torn"), L"", nullptr, nullptr);
                }).empty();
            // Without a failure the whole commit ran, so every earlier stopping point has been
            // tried.
            reachedTheEnd = !failing.hasFailed();
            if (!committed) {
                EXPECT_EQ(revisionStateOf(db.get())->revision, old) << calls;
            }
        }
        // An error from commit does not tell which tip the file has: the crash may have come after
        // the new one was already written. Only the file can answer, so the retry depends on its
        // tip and not on committed.
        const KaHvDigest tip = repo.tip();
        KaSmartPtr<KaDbDatabase> db = repo.checkout();
        if (tip == old) {
            edit(*db, repo);
            KaHvRevisionControl::commit(db.get(), note(L"retried"), L"", nullptr, nullptr);
        }
        EXPECT_NE(repo.tip(), old) << calls;
        // When the torn commit got through, db is a plain checkout of it; otherwise db carries the
        // retried edits. Both must match the file.
        EXPECT_EQ(contentOf(*repo.checkout()), contentOf(*db)) << calls;
    }
    EXPECT_TRUE(reachedTheEnd);
}

TEST(RepositoryFileDrawing, AnImportTornAnywhereBindsNothingAndCanBeRetried)
{
    TemporaryFolder folder;
    const KaString path = folder.file("drawing.hv");
    const auto open = [&](KaFileCreation creation) {
        return karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, creation);
    };
    bool reachedTheEnd = false;
    for (int calls = 0; !reachedTheEnd && calls < 40; ++calls) {
        // A new drawing for each round, as the one before ends its round bound to the repository.
        auto db = kaCreate<KaDbDatabase>();
        addLine(*db, 1);
        {
            FailingServices failing;
            failing.failAfter(calls, FailingServices::Mode::Crash);
            const bool imported =
                messageOf([&] {
                    KaHvRevisionControl::import(open(kCreateAlways).get(), db.get(), L"main", note(L"torn"));
                }).empty();
            reachedTheEnd = !failing.hasFailed();
            // Binding is all or nothing: the drawing has a revision state exactly when the import
            // reported no error.
            EXPECT_EQ(bool(revisionStateOf(db.get())), imported) << calls;
        }
        // A failed import may leave part of a file behind, so the retry creates the file anew
        // instead of opening it.
        if (!revisionStateOf(db.get()))
            KaHvRevisionControl::import(open(kCreateAlways).get(), db.get(), L"main", note(L"retried"));
        EXPECT_EQ(contentOf(*KaHvRevisionControl::checkout(open(kOpenExisting).get(), nullptr, L"main",
                                                           L"main", false)),
                  contentOf(*db))
            << calls;
    }
    EXPECT_TRUE(reachedTheEnd);
}

TEST(RepositoryFileDrawing, AHeaderOrClassMapTheFileDoesNotHoldIsAnInvalidFile)
{
    FileRepository repo;
    KaSmartPtr<KaDbDatabase> db = repo.checkout(true);
    KaHvDwgLoader& loader = *revisionStateOf(db.get())->containerLoader;
    // The digest of a single byte, used as a key under which the file has no entry.
    const KaHvDigest missing = computeDigest(std::vector<std::uint8_t>{1});
    // Both readers have the same signature, so one loop over member pointers checks that they
    // report a missing entry with the same message.
    for (auto read : {&KaHvDwgLoader::readClasses, &KaHvDwgLoader::readDatabase})
        EXPECT_EQ(messageOf([&] { (loader.*read)(missing, db.get(), &loader); }),
                  "Invalid file: cannot read database object index");
    // The loader writes nothing.
    KaHvDigest digest = missing;
    // The digest is passed in as the missing key and must come back untouched, showing that no
    // blob was stored under a new key.
    loader.write(KaMemoryStream::createNew(std::vector<std::uint8_t>{2}).get(), digest);
    EXPECT_EQ(digest, missing);
    EXPECT_FALSE(loader.setLabel(L"main", missing));
}

TEST(RepositoryFileDrawing, QueriesAnswerFromTheFileAndALabelMoveIsSavedAtOnce)
{
    FileRepository repo;
    KaSmartPtr<KaDbDatabase> db = repo.checkout(true);
    EXPECT_TRUE(KaHvRevisionControl::getLocalChanges(db.get()).empty()); // every object is lazy
    KaString branch;
    // The storage returned is the loader's own reader, not a second one opened on the file, and
    // the branch name is filled in along the way.
    KaHvStorage* storage = KaHvRevisionControl::getDatabaseStorage(db.get(), &branch);
    EXPECT_EQ(storage, revisionStateOf(db.get())->containerLoader->reader());
    EXPECT_EQ(branch, KaString(L"main"));

    KaHvDigest tip;
    KaHvCommitInfo info;
    KaHvRevisionControl::getBranchTip(db.get(), L"main", tip, &info);
    EXPECT_EQ(tip, revisionStateOf(db.get())->revision);
    EXPECT_EQ(info.textA, KaString(L"first"));
    EXPECT_EQ(messageOf([&] { KaHvRevisionControl::getBranchTip(db.get(), L"none", tip, nullptr); }),
              "No such branch: none");

    // No label "feature" exists yet, so this creates it at the tip. No commit follows: the
    // checkout below must find it in the file already.
    KaHvRevisionControl::resetBranch(db.get(), L"feature", tip);
    const std::uint8_t bytes[] = {1, 2, 3};
    // No commit has this digest. The refused move must leave "feature" at tip, which the
    // comparison of the branch list confirms.
    EXPECT_NE(resultOf([&] { KaHvRevisionControl::resetBranch(db.get(), L"feature", computeDigest(bytes)); }),
              eOk);
    KaHvBranchMap branches;
    KaHvRevisionControl::getBranchList(repo.checkout(true).get(), branches);
    EXPECT_EQ(branches, (KaHvBranchMap{{L"feature", tip}, {L"main", tip}}));
    // A loader opened by path reads the same labels.
    auto loader = kaCreate<KaHvDwgLoader>();
    loader->open(repo.path);
    KaHvBranchMap opened;
    KaHvRevisionControl::getBranchList(loader->reader(), opened);
    EXPECT_EQ(opened, branches);
    EXPECT_EQ(loader->path(), repo.path);

    // An erased object of the revision is a local change; one made since is not.
    const KaDbObjectId added = addLine(*db, 90);
    // This line was both made and erased since the checkout, so compared with the revision nothing
    // has changed.
    added.openObject(KaDb::kForWrite)->erase();
    const KaDbObjectId stored = db->getKaDbObjectId(repo.lines[0], false);
    stored.openObject(KaDb::kForWrite)->erase();
    const KaArray<KaDbObjectId> changes = KaHvRevisionControl::getLocalChanges(db.get());
    EXPECT_TRUE(std::find(changes.begin(), changes.end(), stored) != changes.end());
    EXPECT_TRUE(std::find(changes.begin(), changes.end(), added) == changes.end());
    // Only a drawing of an outside storage lists its loaded changes this way.
    KaArray<KaDbObjectId> modified;
    EXPECT_EQ(messageOf([&] { getModifiededObjects(db, modified); }), "File was not read from HV");
}

TEST(RepositoryFileDrawing, ADamagedByteGivesTheCommittedDrawingOrAnError)
{
    // Three labels, one reached only through the differences that compaction leaves, and one moved twice
    // since, so that older saves and label groups lie beneath the last.
    FileRepository repo;
    // The expected content by label and then by handle, taken from the live drawings before any
    // damage is done.
    std::map<KaString, std::map<std::uint64_t, std::vector<std::uint8_t>>> committed;
    committed[L"first"] = contentOf(*repo.original);
    {
        KaSmartPtr<KaDbDatabase> db = repo.checkout();
        // Keeps a label on the import commit, so that it can still be checked out by name once
        // "main" has moved on.
        KaHvRevisionControl::resetBranch(db.get(), L"first", revisionStateOf(db.get())->revision);
        edit(*db, repo);
        KaHvRevisionControl::commit(db.get(), note(L"second"), L"", nullptr, nullptr);
        committed[L"main"] = contentOf(*db);
        KaHvRevisionControl::compressRevisionData(db.get(), 10, false);
        KaHvRevisionControl::switchBranch(db.get(), L"main", L"feature", nullptr, false);
        for (const double x : {70.0, 80.0}) {
            moveLine(db->getKaDbObjectId(repo.lines[5], false), x);
            KaHvRevisionControl::commit(db.get(), note(L"feature"), L"", nullptr, nullptr);
        }
        committed[L"feature"] = contentOf(*db);
    }
    // Lets go of the last drawing on the file before its bytes are read.
    repo.original.reset();
    KaStreamBufPtr file = repo.open();
    std::vector<std::uint8_t> bytes(file->length());
    file->readAt(0, bytes.data(), bytes.size());
    file.reset();

    // Every byte of the header area, of the index and label sections and of the last maps, which end the
    // file; a sample of the blobs and differences, whose every read is also checked against its key.
    std::set<std::uint64_t> positions;
    std::uint64_t sectionsEnd = kPagedHeaderArea;
    for (std::uint64_t at = 0; at < kPagedHeaderArea; ++at)
        positions.insert(at);
    // The undamaged bytes are parsed once to learn where the sections lie; the damage is done to
    // copies.
    const KaPagedFile paged = KaPagedFile::open(KaMemoryStream::createNew(bytes));
    // The number is the step between the bytes tried: 1 takes all of them, while 97 takes offsets
    // 0, 97 and 194 of an extent of 200 bytes.
    const std::pair<const wchar_t*, std::uint64_t> sampled[] = {
        {L"Index", 1}, {L"Objects", 97}, {L"Diffs", 97}, {L"DiffIndex", 1}, {L"Branches", 1}};
    for (const auto& [name, step] : sampled) {
        for (const KaPagedExtent& extent : paged.findSection(name)->info().extents) {
            for (std::uint64_t at = 0; at < extent.size; at += step)
                positions.insert(extent.fileOffset + at);
            // Ends up as the end of the furthest listed extent. The bytes from there to the end of
            // the file are then all added.
            sectionsEnd = std::max(sectionsEnd, extent.fileOffset + extent.size);
        }
    }
    // With no differences in the file, the label that depends on them would not be tested and the
    // sample would pass for nothing.
    ASSERT_FALSE(paged.findSection(L"Diffs")->info().extents.empty());
    for (std::uint64_t at = sectionsEnd; at < bytes.size(); ++at)
        positions.insert(at);

    std::size_t refused = 0;
    for (const std::uint64_t at : positions) {
        std::vector<std::uint8_t> damaged = bytes;
        // The exclusive or flips a single bit, so the byte always differs from the original: 0x00
        // becomes 0x10, and 0x10 becomes 0x00.
        damaged[at] ^= 0x10;
        for (const auto& [label, content] : committed) {
            // Two outcomes pass: the exact committed content, or a KaError. Different content is
            // reported as a failure, and an exception of another type escapes and fails the test.
            try {
                KaSmartPtr<KaDbDatabase> copy = KaHvRevisionControl::checkout(
                    KaMemoryStream::createNew(damaged).get(), nullptr, label, label, false);
                EXPECT_EQ(contentOf(*copy), content) << "byte " << at << " of " << bytes.size();
            } catch (const KaError&) {
                // Counted per label, so one damaged byte can add up to three.
                ++refused;
            }
        }
    }
    // If no checkout was refused, the damage never touched anything that is checked, and the loop
    // would have shown nothing about detection.
    EXPECT_GT(refused, 0u);
}

TEST(RepositoryFileDrawing, ExportKeepsTheFilerControllerAndOpenCreatesByClassName)
{
    FileRepository repo;
    KaSmartPtr<KaDbDatabase> db = repo.checkout();
    // Remembered to show that the export, whatever it does with the controller meanwhile, leaves
    // the drawing with the same one.
    KaDbFilerController* controller = db->controller();
    auto dxf = KaMemoryStream::createNew();
    KaHvRevisionControl::exportDxf(db.get(), dxf.get(), KaDb::kDHL_CURRENT, false, 0);
    EXPECT_EQ(db->controller(), controller);
    // The stream stands at its end after the export, so it has to go back to the start before it
    // is read.
    dxf->rewind();
    const std::vector<std::uint8_t> bytes = dxf->getVector(dxf->length());
    // The line breaks on both sides match LINE only as a whole line of the text, so a longer name
    // that contains it does not count.
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("\r\nLINE\r\n"), std::string::npos);

    // No class of the default name is registered here, which is not an error; a named one that
    // cannot be created is.
    EXPECT_FALSE(KaHvRevisionControl::open(repo.path, L"", L""));
    EXPECT_EQ(resultOf([&] { KaHvRevisionControl::open(repo.path, L"NoSuchStorage", L""); }),
              eClassNotCreatable);
}

} // namespace
