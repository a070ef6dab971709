/*
 * Checks the file-backed repository, mostly by storing through one KaHvRepositoryFile, letting it
 * go out of scope and reading the same path through another, so that what is compared has come
 * from disk. The fixture owns the path and hands out streams on it, and the digest a store gives
 * back is the key for labels and later reads. Damage is made underneath the repository: by
 * overwriting a byte through a raw stream, by failing system services during a save, or by
 * building a paged file with bad sections.
 */
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbFilerController.h"
#include "host/drawing/KaPagedFile.h"
#include "host/root/KaMemoryStream.h"
#include "hv/revision/DatabaseBlobs.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/StorageReads.h"
#include "tests/support/Errors.h"
#include "tests/support/FailingServices.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<std::uint8_t> bytesOf(KaStreamBuf& stream)
{
    // The stream may stand anywhere when it arrives, so it is rewound before its full length is
    // taken. It is left at its end.
    stream.rewind();
    return stream.getVector(stream.length());
}

KaHvDigest store(KaHvStorage& storage, std::vector<std::uint8_t> bytes)
{
    auto stream = KaMemoryStream::createNew(std::move(bytes));
    KaHvDigest digest;
    // The storage fills in the digest, and equal bytes give an equal digest, so tests can use the
    // result both as a key and to prove that two blobs are the same.
    storage.write(stream.get(), digest);
    return digest;
}

class RepositoryFileTest : public ::testing::Test {
protected:
    KaStreamBufPtr file(KaFileCreation creation = kOpenExisting) const
    {
        // Each call opens a handle of its own. Sharing is not denied because some tests open the
        // path again while an earlier repository still holds it.
        return karxSystemServices()->createFile(path_, kFileReadWrite, kShareDenyNo, creation);
    }

    test::TemporaryFolder folder_;
    // Members are initialised in the order they are declared, so folder_ has to stay above path_,
    // which asks it for a name.
    KaString path_ = folder_.file("drawing.hv");
};

TEST_F(RepositoryFileTest, BlobsLabelsAndDifferencesSurviveSavesThatAppend)
{
    KaHvDigest first, second, third;
    {
        auto repository = KaHvRepositoryFile::create(file(kCreateAlways));
        first = store(*repository, {1, 2, 3});
        // Storing the same bytes again must answer the same key and add no blob, hence the count
        // of 1 on the next line.
        EXPECT_EQ(store(*repository, {1, 2, 3}), first);
        EXPECT_EQ(repository->blobCount(), 1u);
        repository->setLabel(L"main", first);
        // A character beyond U+FFFF takes two units where wchar_t has 16 bits and one where it has
        // 32, so this label shows whether names come back from the file whole.
        repository->setLabel(L"f\U0001F600", first);
        repository->save();

        // The same instance is saved a second time, so this save has to add to a file that already
        // holds a saved state and move a label already written there.
        second = store(*repository, {4});
        repository->setLabel(L"main", second);
        repository->save();
    }
    {
        auto repository = KaHvRepositoryFile::open(file());
        KaHvBranchMap branches;
        repository->getBranchList(branches);
        EXPECT_EQ(branches, (KaHvBranchMap{{L"f\U0001F600", first}, {L"main", second}}));
        EXPECT_EQ(bytesOf(*readChecked(*repository, first, nullptr)), (std::vector<std::uint8_t>{1, 2, 3}));
        // A whole record kept among the differences.
        third = computeDigest(std::vector<std::uint8_t>{9, 9});
        // The leading 0 marks the record as whole and is not part of the blob: the key is the
        // digest of {9, 9} alone, and reading that key below gives {9, 9}.
        repository->writeDiff(third, KaMemoryStream::createNew(std::vector<std::uint8_t>{0, 9, 9}).get());
        repository->save();
    }
    auto repository = KaHvRepositoryFile::open(file());
    // Only {1, 2, 3} and {4} count as blobs. The record written with writeDiff can be read by its
    // key but does not raise the count.
    EXPECT_EQ(repository->blobCount(), 2u);
    EXPECT_EQ(bytesOf(*readChecked(*repository, second, nullptr)), std::vector<std::uint8_t>{4});
    EXPECT_EQ(bytesOf(*readChecked(*repository, third, nullptr)), (std::vector<std::uint8_t>{9, 9}));
    // A key that is not stored gives an empty result from read, not an exception.
    EXPECT_FALSE(repository->read(computeDigest(std::vector<std::uint8_t>{7}), nullptr));
}

TEST_F(RepositoryFileTest, ASaveTornAnywhereLeavesTheOldTipOrTheNewAndCanBeRetried)
{
    bool reachedTheEnd = false;
    int calls = 0;
    // Each pass starts from a new file and lets the failure come one call later, until a pass ends
    // without meeting it. The bound of 50 only keeps the loop finite; the check after the loop
    // fails if it was what ended it.
    for (; !reachedTheEnd && calls < 50; ++calls) {
        KaHvDigest old, next;
        {
            auto repository = KaHvRepositoryFile::create(file(kCreateAlways));
            old = store(*repository, {1});
            repository->setLabel(L"main", old);
            repository->save();
        }
        {
            // The failing services cover opening, storing and saving alike, and go out of scope
            // before the file is opened again, so the checks below run on working services.
            test::FailingServices failing;
            failing.failAfter(calls, test::FailingServices::Mode::Crash);
            try {
                auto repository = KaHvRepositoryFile::open(file());
                next = store(*repository, std::vector<std::uint8_t>(5000, 2));
                repository->setLabel(L"main", next);
                repository->save();
            } catch (const KaError&) {
            }
            // This has to be asked while the failing services still exist. A pass without a
            // failure is the last one.
            reachedTheEnd = !failing.hasFailed();
        }
        auto repository = KaHvRepositoryFile::open(file());
        KaHvDigest tip;
        // An assertion, because the checks below mean nothing without a tip.
        ASSERT_TRUE(repository->getLabel(L"main", tip));
        EXPECT_TRUE(tip == old || tip == next) << calls;
        // A label that points to the right digest is not enough: the blob it names must also be
        // there and match, or the tip was written ahead of its data.
        EXPECT_NO_THROW(readChecked(*repository, tip, nullptr)) << calls;
        if (tip == old) {
            // next is stored again because the failure may have come before the first store,
            // leaving it a default digest. The retried label is then read through a second
            // instance, so that it is known to be in the file.
            next = store(*repository, std::vector<std::uint8_t>(5000, 2));
            repository->setLabel(L"main", next);
            repository->save();
            KaHvDigest retried;
            KaHvRepositoryFile::open(file())->getLabel(L"main", retried);
            EXPECT_EQ(retried, next) << calls;
        }
    }
    EXPECT_TRUE(reachedTheEnd);
}

TEST_F(RepositoryFileTest, AFlippedByteInABlobIsAnErrorNeverAWrongBlob)
{
    KaHvDigest digest;
    {
        auto repository = KaHvRepositoryFile::create(file(kCreateAlways));
        digest = store(*repository, std::vector<std::uint8_t>(64, 5));
        repository->save();
    }
    {
        // The blob's bytes are the only run of 64 fives in the file.
        KaStreamBufPtr raw = file();
        std::vector<std::uint8_t> all(raw->length());
        raw->readAt(0, all.data(), all.size());
        const auto at = std::search_n(all.begin(), all.end(), 64, std::uint8_t(5)) - all.begin();
        // Ten bytes into the run is well inside the blob, so its content changes from 5 to 6 while
        // the structures around it stay as they were.
        raw->seek(at + 10);
        raw->putByte(6);
        raw->close();
    }
    auto repository = KaHvRepositoryFile::open(file());
    EXPECT_THROW(readChecked(*repository, digest, nullptr), KaError);
}

// Groups follow one another at multiples of their section's page size, which a damaged or crafted file
// may give as 0, or so large that the next save would pad its group out to gigabytes.
TEST_F(RepositoryFileTest, AnIndexSectionWithoutAPageSizeOrWithHugePagesIsDamage)
{
    for (const std::uint32_t page : {0u, 0x2000u, 0xFFFFFFFFu}) {
        for (const wchar_t* name : {L"Index", L"DiffIndex", L"Branches"}) {
            SCOPED_TRACE(KaString(name).toUtf8() + " " + std::to_string(page));
            KaPagedFile paged = KaPagedFile::create(file(kCreateAlways));
            // All the sections are present and the others get a page size of 0x100, so the one
            // under test is the only reason for the open to fail.
            for (const wchar_t* section : {L"", L"Index", L"Objects", L"Diffs", L"DiffIndex", L"Branches"})
                paged.addSection(section, section == std::wstring_view(name) ? page : 0x100, 1, 1);
            // Eight zero bytes read as a group with an entry count of 0, so the section has
            // content and its page size comes into play.
            paged.findSection(name)->put<std::int64_t>(0);
            paged.save();
            EXPECT_EQ(test::resultOf([&] { KaHvRepositoryFile::open(file()); }), eInvalidInput);
        }
    }
}

TEST_F(RepositoryFileTest, AGroupOfTheIndexIsInDigestOrderWhateverTheOrderOfWriting)
{
    std::map<KaHvDigest, std::uint64_t> written;
    {
        auto repository = KaHvRepositoryFile::create(file(kCreateAlways));
        // The values are placeholders. The whole map is replaced after the save by the
        // repository's own index, which has the numbers to compare with.
        for (std::uint8_t i = 0; i < 50; ++i)
            written[store(*repository, {i})] = 0;
        repository->save();
        written = *repository->indexes().objectIndex;
    }
    const KaPagedFile paged = KaPagedFile::open(file());
    KaPagedSection& index = *paged.findSection(L"Index");
    std::vector<std::uint8_t> bytes(index.length());
    index.readAt(0, bytes.data(), bytes.size());
    // The loop below relies on this count: 50 entries of 28 bytes after the 8 bytes of the count
    // make 1408 bytes.
    ASSERT_EQ(halvex::loadLittle<std::int64_t>(bytes.data()), 50);
    using Entries = std::vector<std::pair<KaHvDigest, std::uint64_t>>;
    Entries group(50);
    for (std::size_t i = 0; i < group.size(); ++i) {
        // An entry is a 20-byte digest followed by a little-endian 64-bit number. Entry 2 starts
        // at 8 + 2 * 28 = 64, with its digest in bytes 64 to 83 and its number in 84 to 91.
        const std::uint8_t* entry = bytes.data() + 8 + i * 28;
        std::copy_n(entry, 20, group[i].first.bytes.begin());
        group[i].second = halvex::loadLittle<std::uint64_t>(entry + 20);
    }
    // A std::map iterates in ascending key order, so comparing the sequences checks the order of
    // the group as well as its values.
    EXPECT_EQ(group, Entries(written.begin(), written.end()));
}

// Blobs of sizes about those of a run: small ones, one longer than what a run reads past its last
// record, one longer than a run, kept over two saves.
TEST_F(RepositoryFileTest, ReadsRunsOfRecordsOfEverySizeEachOnceInFileOrder)
{
    constexpr std::size_t kSizes[] = {1,         100, 4'000, 5'000, 70'000,   100,
                                      1'500'000, 30,  4'090, 4'100, 1'200'000};
    std::vector<std::vector<std::uint8_t>> blobs;
    std::vector<KaHvDigest> stored;
    {
        auto repository = KaHvRepositoryFile::create(file(kCreateAlways));
        for (int round = 0; round < 6; ++round) {
            for (std::size_t size : kSizes) {
                // The first byte is seven times the blob's index, modulo 256, and differs for all
                // 66 blobs: blob 11 is the single byte 77. Equal blobs would be stored once, and
                // the order checked below would no longer hold.
                std::vector<std::uint8_t> bytes(size);
                for (std::size_t i = 0; i < size; ++i)
                    bytes[i] = std::uint8_t(blobs.size() * 7 + i);
                stored.push_back(store(*repository, bytes));
                blobs.push_back(std::move(bytes));
            }
            if (round == 2)
                repository->save();
        }
        repository->save();
    }
    auto repository = KaHvRepositoryFile::open(file());
    const KaHvDigest onlyDifference = computeDigest(std::vector<std::uint8_t>{9, 9});
    repository->writeDiff(onlyDifference,
                          KaMemoryStream::createNew(std::vector<std::uint8_t>{0, 9, 9}).get());
    // Asked for last first, one twice, with a key not stored and one kept only as a difference.
    std::vector<KaHvDigest> keys(stored.rbegin(), stored.rend());
    // The stored blobs take keys 0 to 65 in reverse, so this repeat is key 66, the missing digest
    // 67 and the difference 68.
    keys.push_back(stored[3]);
    keys.push_back(computeDigest(std::vector<std::uint8_t>{7}));
    keys.push_back(onlyDifference);

    std::vector<int> times(keys.size());
    std::vector<std::size_t> order;
    repository->readRuns(keys, [&](std::size_t key, KaStreamBuf& blob) {
        ++times[key];
        // Undoes the reversal: key 0 is blob 65 and key 65 is blob 0. Of the later keys only 66 is
        // expected here, and it is blob 3.
        const std::size_t blobIndex = key < stored.size() ? stored.size() - 1 - key : 3;
        EXPECT_EQ(bytesOf(blob), blobs[blobIndex]) << key;
        order.push_back(blobIndex);
    });
    EXPECT_EQ(std::vector<int>(times.begin(), times.begin() + std::ptrdiff_t(stored.size() + 1)),
              std::vector<int>(stored.size() + 1, 1));
    // Keys that are missing or held only as a difference are passed over without a call, so a
    // caller has to notice them itself.
    EXPECT_EQ(times[stored.size() + 1], 0);
    EXPECT_EQ(times[stored.size() + 2], 0);
    // Blob 3 comes twice, so the order is ascending but not strictly so.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

// A damaged record among those asked for keeps back only itself.
TEST_F(RepositoryFileTest, ADamagedPageInARunKeepsBackOnlyTheRecordsOnIt)
{
    KaHvDigest before, damaged, after;
    {
        auto repository = KaHvRepositoryFile::create(file(kCreateAlways));
        before = store(*repository, {1, 2, 3});
        // Long enough to fill a page of the section by itself.
        damaged = store(*repository, std::vector<std::uint8_t>(100'000, 5));
        after = store(*repository, {4, 5, 6});
        repository->save();
    }
    {
        KaStreamBufPtr raw = file();
        std::vector<std::uint8_t> all(raw->length());
        raw->readAt(0, all.data(), all.size());
        const auto at = std::search_n(all.begin(), all.end(), 100'000, std::uint8_t(5)) - all.begin();
        // The middle of the long blob, 50,000 bytes from either end, keeps the damage away from
        // its small neighbours.
        raw->seek(at + 50'000);
        raw->putByte(6);
        raw->close();
    }
    auto repository = KaHvRepositoryFile::open(file());
    // Starts with three empty entries, so a key that gets no callback shows as {} in the
    // comparison.
    std::vector<std::vector<std::uint8_t>> read(3);
    const KaHvDigest keys[] = {before, damaged, after};
    repository->readRuns(keys, [&](std::size_t key, KaStreamBuf& blob) { read[key] = bytesOf(blob); });
    EXPECT_EQ(read, (std::vector<std::vector<std::uint8_t>>{{1, 2, 3}, {}, {4, 5, 6}}));
    // readRuns leaves the damaged record out silently, while a checked read of the same key
    // throws.
    EXPECT_THROW(readChecked(*repository, damaged, nullptr), KaError);
}

TEST_F(RepositoryFileTest, AHeaderKeptAmongTheDifferencesStillReads)
{
    auto db = kaCreate<KaDbDatabase>();
    db->header().put("MENUNAME", KaString(L"kept"));
    const std::vector<std::uint8_t> blob = bytesOf(*headerBlob(db.get(), nullptr));
    const KaHvDigest key = computeDigest(blob);
    {
        // As compaction leaves an older header: a whole record among the differences.
        auto repository = KaHvRepositoryFile::create(file(kCreateAlways));
        // The leading 0 again marks a whole record; the key was computed from the blob without it.
        std::vector<std::uint8_t> record{0};
        record.insert(record.end(), blob.begin(), blob.end());
        repository->writeDiff(key, KaMemoryStream::createNew(std::move(record)).get());
        repository->save();
    }
    auto other = kaCreate<KaDbDatabase>();
    auto controller = kaCreate<KaDbFilerController>();
    controller->setDatabase(other.get());
    auto repository = KaHvRepositoryFile::open(file());
    repository->readDatabase(key, other.get(), controller.get());
    EXPECT_EQ(other->header().get<KaString>("MENUNAME"), KaString(L"kept"));
    // A digest that is stored nowhere must end in this message and not in a drawing without
    // classes.
    EXPECT_EQ(test::messageOf([&] {
                  repository->readClasses(computeDigest(std::vector<std::uint8_t>{1}), other.get(),
                                          controller.get());
              }),
              "Invalid file: cannot read database object index");
}

} // namespace
