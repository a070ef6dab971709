/*
 * Fixes the byte layout of a commit record and of the counted texts in it, by writing to a memory
 * stream and looking at set offsets. Records are then read back, first whole and then damaged. The
 * damaged ones are made by patching a default record at the same offsets, so a change of layout
 * has to be carried over to those patches too.
 */
#include "host/root/KaMemoryStream.h"
#include "hv/revision/KaHvCommit.h"
#include "hv/revision/RecordFields.h"
#include "tests/support/Errors.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> bytesOf(KaStreamBuf& stream)
{
    // Rewinding first gives the whole stream wherever it stood, so three bytes with the position
    // at 2 still give three.
    stream.rewind();
    return stream.getVector(stream.length());
}

// Different fill bytes let a test tell which digest ended up where.
KaHvDigest digestOf(std::uint8_t fill)
{
    KaHvDigest digest;
    digest.bytes.fill(fill);
    return digest;
}

// A stream that claims a length it has no memory for.
class HugeStream : public KaStreamBuf {
public:
    std::uint64_t length() const override { return std::uint64_t{1} << 31; }
    // A read would throw eEndOfFile, so getting the message about the size shows that the length
    // alone was enough to refuse the data.
    void readAt(std::uint64_t, void*, std::size_t) const override { throw KaError(eEndOfFile); }
    void putBytes(const void*, std::size_t) override { throw KaError(eNotImplemented); }
    void truncate() override {}
};

TEST(CommitRecord, LaysOutFieldsAsDocumented)
{
    KaHvCommit commit;
    commit.handleMapDigest = digestOf(1);
    commit.schemesDigest = digestOf(5);
    commit.info = KaHvCommitInfo(L"A", L"bcd", KaTimeStamp(2460000, 1234), nullptr);
    auto stream = KaMemoryStream::createNew();
    commit.write(*stream);
    const std::vector<std::uint8_t> bytes = bytesOf(*stream);

    // The date starts at 102 and takes 8 bytes. A text is a four-byte count and two bytes per
    // unit, so "bcd" fills 110 to 119 and "A" fills 120 to 125. Two four-byte counts, for parents
    // and user data, end the record at 134.
    ASSERT_EQ(bytes.size(), 102u + 8 + (4 + 6) + (4 + 2) + 4 + 4);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[82], 5);
    EXPECT_EQ(halvex::loadLittle<std::uint64_t>(&bytes[102]), KaTimeStamp(2460000, 1234).packedValue());
    // textB comes before textA.
    EXPECT_EQ(halvex::loadLittle<std::int32_t>(&bytes[110]), 3);
    EXPECT_EQ(bytes[114], 'b');
    EXPECT_EQ(halvex::loadLittle<std::int32_t>(&bytes[120]), 1);
    EXPECT_EQ(bytes[124], 'A');
    EXPECT_EQ(halvex::loadLittle<std::uint64_t>(&bytes[bytes.size() - 8]), 0u);
}

TEST(CommitRecord, RoundTripsParentsUserDataAndWideCharacters)
{
    auto user = KaMemoryStream::createNew(std::vector<std::uint8_t>{9, 8, 7});
    // Leaves the position near the end, so a write that started there would lose the first two of
    // the three bytes.
    user->seek(2);
    KaHvCommit commit;
    commit.info = KaHvCommitInfo(L"a\U0001F600z", L"", KaTimeStamp(1, 2), user.get());
    commit.info.parents.push_back(digestOf(7));
    commit.info.parents.push_back(digestOf(8));
    commit.blocksDigest = digestOf(3);
    auto stream = KaMemoryStream::createNew();
    commit.write(*stream);
    stream->rewind();

    KaHvCommit read;
    read.read(*stream);
    // Reading must use up exactly what was written, or whatever follows a record would be misread.
    EXPECT_TRUE(stream->isEof());
    EXPECT_EQ(read.info.textA, KaString(L"a\U0001F600z"));
    EXPECT_TRUE(read.info.textB.empty());
    ASSERT_EQ(read.info.parents.size(), 2u);
    EXPECT_EQ(read.info.parents[1], digestOf(8));
    EXPECT_EQ(read.blocksDigest, digestOf(3));
    EXPECT_EQ(read.info.date, KaTimeStamp(1, 2));
    ASSERT_TRUE(read.info.userData);
    EXPECT_EQ(bytesOf(*read.info.userData), (std::vector<std::uint8_t>{9, 8, 7}));
}

TEST(CommitRecord, RefusesNewerVersionsAndDamagedCounts)
{
    KaHvCommit commit;
    auto stream = KaMemoryStream::createNew();
    commit.write(*stream);
    std::vector<std::uint8_t> bytes = bytesOf(*stream);

    const auto readOf = [](std::vector<std::uint8_t> record) {
        // The closure keeps its own copy of the record, so patching the other buffers cannot
        // change it.
        return [record] {
            auto input = KaMemoryStream::createNew(record);
            KaHvCommit read;
            read.read(*input);
        };
    };
    std::vector<std::uint8_t> older = bytes;
    // Only versions above the known one are refused; a lower one, even negative, is read.
    halvex::storeLittle<std::int16_t>(older.data(), -1);
    EXPECT_EQ(test::resultOf(readOf(older)), eOk);

    std::vector<std::uint8_t> newer = bytes;
    newer[0] = 1;
    EXPECT_EQ(test::messageOf(readOf(newer)), "Newer format version, please update the Halvex library");

    std::vector<std::uint8_t> parents = bytes;
    // The count of parents stands eight bytes before the end. So large a count cannot be met by
    // the few bytes left, and is refused as invalid rather than read until the stream runs out.
    halvex::storeLittle<std::uint32_t>(&parents[parents.size() - 8], 0x10000000);
    EXPECT_EQ(test::resultOf(readOf(parents)), eInvalidInput);

    std::vector<std::uint8_t> text = bytes;
    // Offset 110 holds the count of textB, which stays in place because the fields before it have
    // a fixed size.
    halvex::storeLittle<std::int32_t>(&text[110], 0x7FFFFFFF);
    EXPECT_EQ(test::resultOf(readOf(text)), eInvalidInput);

    // Here the counts are plausible and only the last byte is missing, so the error is the end of
    // the stream.
    bytes.pop_back();
    EXPECT_EQ(test::resultOf(readOf(bytes)), eEndOfFile);
}

TEST(CommitRecord, RefusesUserDataOf2To31Bytes)
{
    KaStaticRxObject<HugeStream> huge;
    EXPECT_EQ(test::messageOf([&] { KaHvCommitInfo(L"", L"", KaTimeStamp(), &huge); }),
              "User data size cannot exceed 2^31");
}

TEST(RecordText, WritesSupplementaryCharactersAsSurrogatePairs)
{
    auto stream = KaMemoryStream::createNew();
    writeText(*stream, L"\U0001F600");
    // The count is 2 because it counts units, not characters. 0x1F600 less 0x10000 is 0xF600; its
    // upper bits give 0xD83D and its lower ten bits 0xDE00, each stored low byte first.
    EXPECT_EQ(bytesOf(*stream), (std::vector<std::uint8_t>{2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE}));

    // A lone high surrogate before an ordinary unit stays as it is.
    auto lone = KaMemoryStream::createNew(std::vector<std::uint8_t>{2, 0, 0, 0, 0x3D, 0xD8, 'x', 0});
    // The expected text is built from single units, since a literal may not name a lone surrogate.
    EXPECT_EQ(readText(*lone), KaString(std::wstring{wchar_t(0xD83D), L'x'}));
}

} // namespace
