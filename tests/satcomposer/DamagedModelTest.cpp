#include "Models.h"

#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

#include <cstring>

namespace test {
namespace {

TEST(DamagedModel, EveryCutEndsInAnAnswer)
{
    const std::string whole(kWireBody700);
    for (std::size_t size = 0; size < whole.size(); ++size) {
        ACIS::File file;
        readModel(file, whole.substr(0, size)); // true or false; never a hang or a crash
    }
    ACIS::File file;
    const std::string sab = (readModel(file, kWireBody700), writeModel(file, 21800 | kVersionWordBinary));
    for (std::size_t size = 0; size < sab.size(); ++size) {
        ACIS::File cut;
        readModel(cut, sab.substr(0, size));
    }
}

TEST(DamagedModel, CountsAndNumbersAreChecked)
{
    const std::string whole(kWireBody700);
    struct Case {
        const char* name;
        std::string text;
        bool answer;
    };
    const Case cases[] = {
        {"negative record count", replaced(whole, "700 0 1 0", "700 -3 1 0"), false},
        {"string longer than the bytes", replaced(whole, "@5 maker", "@2147483647 maker"), false},
        {"huge pointer", replaced(whole, "lump $-1 -1 $-1 $-1 $2 $0", "lump $-1 -1 $-1 $-1 $2000000000 $0"),
         true},
        {"unsupported version", replaced(whole, "700 0 1 0", "1600 0 1 0"), false},
        {"count beyond the bytes",
         replaced(whole, "End-of", "vertex_template $-1 -1 2147483647 1 2 #\nEnd-of"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ACIS::File file;
        EXPECT_EQ(readModel(file, c.text), c.answer);
    }
}

// Binary 105 reads its records up to the end marker: a negative count there is not read as damage.
TEST(DamagedModel, BinaryOf105ReadsPastANegativeRecordCount)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    const std::string sab = writeModel(file, 105 | kVersionWordBinary);
    std::string negative = sab;
    constexpr std::size_t kCountAt = 15 + 4; // after the form mark and the version
    const std::int32_t count = -3;
    std::memcpy(negative.data() + kCountAt, &count, sizeof count);
    ACIS::File whole, again;
    ASSERT_TRUE(readModel(whole, sab));
    ASSERT_TRUE(readModel(again, negative));
    EXPECT_EQ(again.size(), whole.size());
}

TEST(DamagedModel, RecordCountLimitsTheRecordsRead)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, replaced(std::string(kWireBody700), "700 0 1 0", "700 3 1 0")));
    EXPECT_EQ(file.size(), 4u); // "asmheader", body, lump, shell
}

TEST(DamagedModel, AWrongClassReferenceReadsAsNullAndIsWrittenBack)
{
    // The lump names the wire as its shell.
    const std::string text =
        replaced(std::string(kWireBody700), "lump $-1 -1 $-1 $-1 $2 $0", "lump $-1 -1 $-1 $-1 $3 $0");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    EXPECT_EQ(file.GetBody()->GetLump()->GetShell(), nullptr);
    EXPECT_NE(writeModel(file).find("lump $-1 -1 $-1 $-1 $3 $0 #"), std::string::npos);
}

TEST(DamagedModel, ASelfLinkedChainEndsTheWalk)
{
    const std::string text =
        replaced(std::string(kWireBody700), "wire $-1 -1 $-1 $-1 $4", "wire $-1 -1 $-1 $3 $4");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    EXPECT_EQ(file.edgeCache().size(), 1u);
}

TEST(RecordNumbers, ReferencesReachTheRecordThatCarriesTheNumber)
{
    // Three records numbered 0, 1 and 5 (a number of 2e9 would cost no slots either).
    const std::string text = "700 0 1 0 \n@1 m @1 v @1 d \n1 1e-06 1e-10 \n"
                             "-0 body $-1 -1 $-1 $1 $5 $-1 #\n"
                             "-1 lump $-1 -1 $-1 $-1 $-1 $0 #\n"
                             "-5 wire $-1 -1 $-1 $-1 $-1 $0 $-1 out #\n"
                             "End-of-ACIS-data\n";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    ASSERT_NE(file.GetBody()->GetWire(), nullptr);
    for (std::size_t i = 0; i < file.size(); ++i)
        EXPECT_EQ(file.entities()[i]->index(), static_cast<std::int64_t>(i));
    const std::string huge = replaced(text, "-5 wire", "-2000000000 wire");
    ACIS::File far;
    ASSERT_TRUE(readModel(far, replaced(huge, "$1 $5 $-1", "$1 $2000000000 $-1")));
    EXPECT_NE(far.GetBody()->GetWire(), nullptr);
    // The greatest number leaves no room for a record after it, and two records may carry it.
    const std::string greatest = replaced(text, "-5 wire", "-9223372036854775807 wire");
    for (const std::string& model : {greatest, replaced(greatest, "-1 lump", "-9223372036854775807 lump")}) {
        ACIS::File last;
        ASSERT_TRUE(readModel(last, model));
        EXPECT_EQ(last.size(), 4u);
    }
    // A record dropped by its name after others were read leaves their numbers as read.
    const std::string dropped =
        replaced(replaced(replaced(text, "$1 $5 $-1", "$2 $5 $-1"), "-1 lump", "-2 lump"), "-5 wire",
                 "-3 dxid-attrib $-1 -1 $-1 $-1 $-1 #\n-5 wire");
    ACIS::File kept;
    ASSERT_TRUE(readModel(kept, dropped));
    EXPECT_NE(kept.GetBody()->GetLump(), nullptr);
    EXPECT_NE(kept.GetBody()->GetWire(), nullptr);
}

TEST(RecordNumbers, AFailedReadLeavesItsRecordsNumberedByPosition)
{
    // The last record is damaged; the host may still walk what was read.
    const std::string text = "700 0 1 0 \n@1 m @1 v @1 d \n1 1e-06 1e-10 \n"
                             "-9223372036854775807 body $-1 -1 $-1 $-1 $-1 $-1 #\n"
                             "-4 point $-1 -1 $-1 0 0 0 #\n"
                             "-3 body abc #\n"
                             "End-of-ACIS-data\n";
    ACIS::File file;
    ASSERT_FALSE(readModel(file, text));
    ASSERT_EQ(file.size(), 3u);
    for (std::size_t i = 0; i < file.size(); ++i)
        EXPECT_EQ(file.entities()[i]->index(), static_cast<std::int64_t>(i));
    KaIBrBrep* current = nullptr;
    KaIBrBrep* first = file.next(static_cast<const KaIBrBrep*>(nullptr), current);
    ASSERT_NE(first, nullptr);
    current = nullptr;
    file.next(first, current);
    EXPECT_NE(current, first);
    file.next(first, current);
    EXPECT_EQ(current, first);
}

TEST(EndMarkers, HistoryEndsTheRecords)
{
    for (const char* marker :
         {"Begin-of-ACIS-History-Data", "Begin-of-ASM-History-Data", "end-of-acis-data"}) {
        SCOPED_TRACE(marker);
        std::string text = replaced(std::string(kWireBody700), "End-of-ACIS-data", marker);
        text += "face $-1 -1 $-1 $-1 $-1 $-1 $-1 $-1 forward single #\nEnd-of-ACIS-data\n";
        ACIS::File file;
        ASSERT_TRUE(readModel(file, text));
        EXPECT_EQ(file.size(), 12u);
    }
}

TEST(DamagedModel, DeeplyNestedSubtypesEndInAnAnswer)
{
    constexpr int kDepth = 100000;
    std::string record = "foo-bar $-1 -1 ";
    for (int i = 0; i < kDepth; ++i)
        record += "{ x ";
    for (int i = 0; i < kDepth; ++i)
        record += "} ";
    record += "#\nEnd-of";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, replaced(std::string(kWireBody700), "End-of", record)));
    EXPECT_NE(writeModel(file).find("{ x { x "), std::string::npos);
}

TEST(VertexTemplate, ReadsAndWritesItsCountedIntegers)
{
    for (const char* record : {"vertex_template $-1 -1 3 7 -8 9 #", "vertex_template $-1 -1 0 #"}) {
        SCOPED_TRACE(record);
        const std::string text =
            replaced(std::string(kWireBody700), "End-of", std::string(record) + "\nEnd-of");
        ACIS::File file;
        ASSERT_TRUE(readModel(file, text));
        EXPECT_NE(writeModel(file).find(std::string(record) + "\r\n"), std::string::npos);
    }
}

TEST(UnknownRecords, AreKeptAndWrittenBack)
{
    const std::string text =
        replaced(std::string(kWireBody700), "point $-1 -1 $-1 2 0 0 #",
                 "point $-1 -1 $-1 2 0 0 #\nfoo-bar $-1 -1 $9 7 @3 abc I 1.5 #\n"
                 "my_data-name_attrib-gen-attrib $-1 -1 $-1 $-1 $1 keep lose lose lose @1 n #");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    const std::string written = writeModel(file);
    EXPECT_NE(written.find("foo-bar $-1 -1 $9 7 @3 abc I 1.5 #"), std::string::npos);
    EXPECT_NE(written.find("my_data-name_attrib-gen-attrib $-1 -1 $-1 $-1 $1 keep lose lose lose @1 n #"),
              std::string::npos);
}

// The prefix that no class knows is written as it was spelt, as real files spell theirs.
TEST(UnknownRecords, KeepTheCaseOfTheirNames)
{
    for (const char* record : {"Foo-BAR $-1 -1 $-1 7 #", "ATTRIB_MINE-attrib $-1 -1 $-1 $-1 $0 @2 ab 1 #",
                               "PersistentID-Mine-attrib $-1 -1 $-1 $-1 $0 1 #"}) {
        SCOPED_TRACE(record);
        ACIS::File file;
        ASSERT_TRUE(
            readModel(file, replaced(std::string(kWireBody700), "End-of", std::string(record) + "\nEnd-of")));
        EXPECT_NE(writeModel(file).find(std::string(record) + "\r\n"), std::string::npos);
    }
}

// A kept word ends at the first "#" in text, and so does a string below 700, where it has no "@"; a
// write that text cannot hold is refused before a byte goes out, and every other one reads back.
TEST(UnknownRecords, WithAHashInAKeptStringAreWrittenOnlyWhereTheyReadBack)
{
    const std::string record = "foo-bar $-1 -1 @4 (#6) 7 #";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, replaced(std::string(kWireBody700), "End-of", record + "\nEnd-of")));
    for (const int version : {105, 400, 500}) {
        SCOPED_TRACE(version);
        auto stream = KaMemoryStream::createNew();
        EXPECT_FALSE(file.SatOut(stream.get(), version, true));
        EXPECT_EQ(contentOf(*stream), "");
    }
    for (const int versionWord : {700, 22300, 400 | kVersionWordBinary, 22300 | kVersionWordBinary}) {
        SCOPED_TRACE(versionWord);
        ACIS::File again;
        ASSERT_TRUE(readModel(again, writeModel(file, versionWord)));
        EXPECT_NE(writeModel(again, 700).find(record), std::string::npos);
    }
}

// From a binary file a kept literal may hold a "#", which no text can hold.
TEST(UnknownRecords, WithAHashInAKeptLiteralAreNotWrittenAsText)
{
    ACIS::File file;
    ASSERT_TRUE(
        readModel(file, replaced(std::string(kWireBody700), "End-of", "foo-bar $-1 -1 @4 (#6) #\nEnd-of")));
    ACIS::File literal;
    ASSERT_TRUE(readModel(literal, withHashLiteral(writeModel(file, 700 | kVersionWordBinary))));
    EXPECT_EQ(writeModel(literal, 22300), "");
    EXPECT_NE(writeModel(literal, 22300 | kVersionWordBinary), "");
}

} // namespace
} // namespace test

namespace test {
namespace {

TEST(BinaryModel, TheRestOfARecordIsSkippedByToken)
{
    // A newer writer's extra fields on the last record: a real whose bytes hold the terminator tag.
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    std::string sab = writeModel(file, 21800 | kVersionWordBinary);
    const std::size_t marker = sab.find("End");
    ASSERT_NE(marker, std::string::npos);
    const std::size_t terminator = marker - 3;
    ASSERT_EQ(sab[terminator], 17);
    const char extra[] = {6, 0x11, 0x11, 0, 0, 0, 0, 0, 0x40, 4, 0x11, 0, 0, 0};
    sab.insert(terminator, extra, sizeof extra);
    ACIS::File again;
    ASSERT_TRUE(readModel(again, sab));
    EXPECT_EQ(again.size(), file.size());
}

} // namespace
} // namespace test

namespace test {
namespace {

// A lump, a shell and a face that are each their own next, among many other records: every chain is
// walked once, not once for each step of the chains around it, in numbering the faces and in looking
// for a face.
TEST(DamagedModel, NestedChainsThatComeBackOnThemselvesAreWalkedOnce)
{
    const auto chained = [](const char* face, int fillers) {
        std::string text = "700 0 1 0 \n@1 m @1 v @1 d \n1 1e-06 1e-10 \n"
                           "body $-1 -1 $-1 $1 $-1 $-1 #\n"
                           "lump $-1 -1 $-1 $1 $2 $0 #\n"
                           "shell $-1 -1 $-1 $2 $-1 " +
                           std::string(face) +
                           " $-1 $1 #\n"
                           "face $-1 -1 $-1 $3 $-1 $2 $-1 $-1 forward single #\n";
        for (int i = 0; i < fillers; ++i)
            text += "point $-1 -1 $-1 0 0 0 #\n";
        return text + "End-of-ACIS-data\n";
    };
    ACIS::File file;
    ASSERT_TRUE(readModel(file, chained("$3", 4000)));
    ASSERT_EQ(file.faceCache().size(), 1u);
    const auto* face = ACIS::entity_cast<ACIS::Face>(file.GetEntBySubId(1, 1));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetNext(), face);
    EXPECT_TRUE(file.GetBody()->OneFaceFound());

    ACIS::File faceless;
    ASSERT_TRUE(readModel(faceless, chained("$-1", 100000)));
    EXPECT_FALSE(faceless.GetBody()->OneFaceFound());
}

} // namespace
} // namespace test
