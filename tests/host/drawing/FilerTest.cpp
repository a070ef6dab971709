#include "tests/host/drawing/DrawingFixture.h"
#include "tests/support/Errors.h"

#include <cmath>

using test::resultOf;

namespace {

const auto* const kClasses = testing::AddGlobalTestEnvironment(new test::DrawingClasses);

std::vector<std::uint8_t> bytesOf(const KaBinaryData& data)
{
    return {data.begin(), data.end()};
}

TEST(SplitStream, WritesEachPartInItsPlaceBitByBit)
{
    KaDbDatabase database(false);
    KaDwgR21FileSplitStream filer;
    KaBinaryData data, strings, ids;
    filer.openW(data, strings, ids, nullptr);
    filer.setDatabase(&database);
    filer.wrInt8(0x5A);
    filer.wrBool(true);
    filer.wrString(L"A");
    filer.wrHardPointerId(database.getKaDbObjectId(0x12, true));
    filer.close();

    // Data: 0x5A and one bit. Strings: count 1 and 'A', then their size, 32 bits. The split value
    // follows them at bit 73; the handle part is type 1, one byte, 0x12, padded to a byte.
    EXPECT_EQ(filer.splitValue(), 73u);
    EXPECT_EQ(bytesOf(data),
              (std::vector<std::uint8_t>{0x5A, 0x03, 0x00, 0x82, 0x00, 0x40, 0x00, 0x00, 0x00, 0x0A, 0x09}));

    KaDwgR21FileSplitStream reader;
    reader.openR(data, nullptr);
    reader.setDatabase(&database);
    reader.setDataSize(73);
    reader.rdInitData();
    EXPECT_EQ(reader.rdInt8(), 0x5A);
    EXPECT_TRUE(reader.rdBool());
    EXPECT_EQ(reader.rdString(), L"A");
    EXPECT_EQ(reader.rdHardPointerId().handle(), KaDbHandle(0x12));
    EXPECT_EQ(resultOf([&] { reader.rdHardPointerId(); }), eEndOfFile);
    EXPECT_EQ(resultOf([&] { reader.rdBool(); }), eEndOfFile);
    EXPECT_EQ(resultOf([&] { reader.rdString(); }), eEndOfFile);
}

TEST(SplitStream, KeepsDoublesHandlesAndTextExactly)
{
    KaDbDatabase database(false);
    const std::vector<double> doubles{1.0 / 3, -0.0, 1e-310, std::nan(""), -1e308};
    const std::vector<KaDbHandle> handles{0, 1, 0xFF, 0x100, 0xFFFFFFFFFFFFFFFF};
    const KaString text = L"<a & b> \u00e9\u4e2d\U0001F600";

    KaDwgR21FileSplitStream filer;
    KaBinaryData data, strings, ids;
    filer.openW(data, strings, ids, nullptr);
    filer.reserveDataSizePos();
    for (double value : doubles)
        filer.wrDouble(value);
    for (KaDbHandle handle : handles)
        filer.wrDbHandle(handle);
    filer.wrString(text);
    filer.close();

    KaDwgR21FileSplitStream reader;
    reader.openR(data, nullptr);
    reader.reserveDataSizePos();
    reader.rdInitData();
    for (double value : doubles)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(reader.rdDouble()), std::bit_cast<std::uint64_t>(value));
    for (KaDbHandle handle : handles)
        EXPECT_EQ(reader.rdDbHandle(), handle);
    EXPECT_EQ(reader.rdString(), text);
}

TEST(SplitStream, RefusesSizesThatDoNotFitTheBuffer)
{
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::uint32_t split;
    };
    // A split beyond the buffer, one too small for the size field, a string size beyond the data.
    const Case cases[] = {
        {{0, 0, 0, 0}, 64},
        {{0, 0, 0, 0}, 16},
        {{0xFF, 0xFF, 0xFF, 0x7F}, 32},
    };
    for (const Case& c : cases) {
        KaDwgR21FileSplitStream reader;
        reader.openR(KaBinaryData(std::vector<std::uint8_t>(c.bytes)), nullptr);
        reader.setDataSize(c.split);
        EXPECT_EQ(resultOf([&] { reader.rdInitData(); }), eInvalidInput) << c.split;
    }
}

TEST(SplitStream, WritesOverBitsAfterASeekBackAndEndsAtTheFarthestBit)
{
    KaDwgR21FileSplitStream filer;
    KaBinaryData data, strings, ids;
    filer.openW(data, strings, ids, nullptr);
    filer.wrBool(true);
    filer.wrInt32(0x12345678);
    filer.seek(1, KaDb::kSeekFromStart);
    EXPECT_EQ(filer.tell(), 1u);
    filer.wrInt8(std::int8_t(0xAB));
    EXPECT_EQ(filer.tell(), 9u);
    filer.seek(0, KaDb::kSeekFromEnd);
    EXPECT_EQ(filer.tell(), 33u);
    filer.seek(-33, KaDb::kSeekFromCurrent);
    filer.wrBool(false);
    // Past the end, before the start: refused, the position stays.
    EXPECT_EQ(resultOf([&] { filer.seek(1, KaDb::kSeekFromEnd); }), eEndOfFile);
    EXPECT_EQ(resultOf([&] { filer.seek(-2, KaDb::kSeekFromCurrent); }), eEndOfFile);
    EXPECT_EQ(filer.tell(), 1u);
    filer.seek(0, KaDb::kSeekFromEnd);
    filer.wrBool(true);
    filer.close();

    // Data: a zero bit, 0x123456AB from bit 1 on, one set bit; then the empty string part's size.
    EXPECT_EQ(filer.splitValue(), 66u);
    EXPECT_EQ(bytesOf(data),
              (std::vector<std::uint8_t>{0x56, 0xAD, 0x68, 0x24, 0x02, 0x00, 0x00, 0x00, 0x00}));
}

// The stream shares the buffer it reads with the caller: what the caller changes or drops after handing
// it over is not seen, and a stream opened again reads nothing until it has found the new parts.
TEST(SplitStream, ReadsTheBufferAsItWasHandedOver)
{
    const auto written = [](std::int32_t value) {
        KaDwgR21FileSplitStream filer;
        KaBinaryData data, strings, ids;
        filer.openW(data, strings, ids, nullptr);
        filer.reserveDataSizePos();
        filer.wrInt32(value);
        filer.close();
        return data;
    };
    KaDwgR21FileSplitStream reader;
    reader.reserveDataSizePos();
    {
        KaBinaryData data = written(0x1234);
        reader.openR(data, nullptr);
        reader.rdInitData();
        data[4] = 0xFF;
        data.clear();
    }
    EXPECT_EQ(reader.rdInt32(), 0x1234);

    reader.seek(0, KaDb::kSeekFromStart);
    reader.openR(written(0x5678), nullptr);
    EXPECT_EQ(resultOf([&] { reader.rdInt32(); }), eEndOfFile);
    reader.rdInitData();
    EXPECT_EQ(reader.rdInt32(), 0x5678);
}

// Room reserved in the data buffer is written into; what the buffer held, and a copy that shares it, are
// not: the copy keeps its bytes, and the bytes written are those of an empty buffer.
TEST(SplitStream, WritesIntoTheRoomOfItsBufferButNotOverACopy)
{
    const auto written = [](KaBinaryData& data) {
        KaDwgR21FileSplitStream filer;
        KaBinaryData strings, ids;
        filer.openW(data, strings, ids, nullptr);
        for (std::int32_t i = 0; i < 1000; ++i)
            filer.wrInt32(i);
        filer.wrString(L"end");
        filer.close();
        return bytesOf(data);
    };
    KaBinaryData empty;
    const std::vector<std::uint8_t> expected = written(empty);

    KaBinaryData reserved;
    reserved.reserve(8000);
    const std::uint8_t* const room = static_cast<const KaBinaryData&>(reserved).data();
    EXPECT_EQ(written(reserved), expected);
    EXPECT_EQ(static_cast<const KaBinaryData&>(reserved).data(), room);

    KaBinaryData shared(std::vector<std::uint8_t>{1, 2, 3});
    const KaBinaryData copy = shared;
    EXPECT_EQ(written(shared), expected);
    EXPECT_EQ(bytesOf(copy), (std::vector<std::uint8_t>{1, 2, 3}));

    KaBinaryData held(std::vector<std::uint8_t>(50, 9));
    EXPECT_EQ(written(held), expected);
}

} // namespace
