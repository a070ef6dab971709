/*
 * Checks the bytes that a save produces: element headers, lengths, attribute indexes, the end mark
 * and the padding to 512-byte blocks. The tests either fill a record list and look at fixed
 * offsets in the saved file, or load hand-made bytes and require them back unchanged. Others drive
 * the output stream directly, to see that it keeps its content while its memory grows and when it
 * cannot grow. The last ones cover refusals: a value or a list that cannot be written raises an
 * error, and a save that fails partway must not leave a damaged file.
 */
#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/Cell.h"
#include "isffbridge/isff/Settings.h"
#include "isffbridge/isff/Shape.h"

#include "tests/support/Errors.h"
#include "tests/support/FailingServices.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using test::DgnBytes;
using test::loadDesign;
using test::recordAt;
using test::resultOf;
using test::savedBytes;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Words are stored low byte first, so 08 09 reads as 0x0908. Both offset and offset + 1 must lie
// inside the vector, as nothing checks them here.
std::uint16_t wordAt(const Bytes& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

/// Writes words until the stream's memory cannot grow under an address space capped a little above
/// what the process holds: 0 when that is an out-of-memory error that kept every word and lets the
/// stream go on writing within what it holds, else the first thing that went wrong.
int writesUntilMemoryRunsOut()
{
    // The value becomes the exit status of a child process, so success has to be 0 and the others
    // tell the parent which step failed.
    enum { kKept = 0, kNoError = 1, kOtherError = 2, kLost = 3, kStuck = 4 };
    std::size_t pages = 0;
    // The first number in statm is the size of the whole address space in pages, the same quantity
    // RLIMIT_AS limits.
    std::ifstream("/proc/self/statm") >> pages;
    CIsffOutStream stream;
    // The first word is written before the cap is set, and its value fits the pattern checked
    // below, as 0 * 40503 is 0.
    stream.word(0);
    rlimit cap{};
    getrlimit(RLIMIT_AS, &cap);
    // Leaves 48 MiB of room, enough for the stream to grow several times before it fails. Only the
    // soft limit changes.
    cap.rlim_cur = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (48 << 20);
    if (setrlimit(RLIMIT_AS, &cap) != 0)
        return kNoError;
    // Counts the words that were written completely, starting with the one above. When a write
    // throws, the loop does not reach its increment, so the count stays exact.
    std::size_t words = 1;
    try {
        // The bound of 2^30 words is 2 GiB, far beyond the room left, so reaching it means the cap
        // had no effect.
        for (; words < (std::size_t(1) << 30); ++words)
            stream.word(static_cast<std::uint16_t>(words * 40503u));
        return kNoError;
    } catch (const KaError& error) {
        if (error.code() != eOutOfMemory)
            return kOtherError;
    }
    const std::span<const std::uint8_t> written = stream.bytes();
    // The failed write must have added nothing, not even one byte of its word.
    if (written.size() != 2 * words)
        return kLost;
    for (std::size_t i = 0; i < words; ++i) {
        if ((written[2 * i] | written[2 * i + 1] << 8) != static_cast<std::uint16_t>(i * 40503u))
            return kLost;
    }
    // The patch needs no new memory, so it has to work after the failure. 0xBEEF is stored as EF
    // BE, hence the check for EF in the first byte.
    stream.patchWord(0, 0xBEEF);
    return stream.bytes()[0] == 0xEF ? kKept : kStuck;
}

TEST(DesignWriter, ADefaultControlBlockAndOneLineMakeTwoKilobytes)
{
    CIsffRecordsList list;
    list.Create(KaDgElement::kDesignFileHeader, 8);
    auto* line = static_cast<CIsffLine*>(list.Create(KaDgElement::kLine, 0));
    line->SetPointAt(1, {10, 20, 0});
    const Bytes saved = savedBytes(list);

    // 1538 bytes of control block, 52 of line and 2 of end mark make 1592, which is rounded up to
    // four blocks of 512.
    ASSERT_EQ(saved.size(), 2048u);
    EXPECT_EQ(wordAt(saved, 0), 0x0908);
    // The second word of an element counts the words behind the first two, so the 4 bytes of those
    // are taken off before halving.
    EXPECT_EQ(wordAt(saved, 2), (1538 - 4) / 2);
    EXPECT_EQ(wordAt(saved, 1538), 0x0301);
    EXPECT_EQ(wordAt(saved, 1538 + 2), (52 - 4) / 2);
    // The index counts words from byte 32 of the element. For a line of 52 bytes it is 10, just
    // past the last coordinate, which means that no attribute data follows.
    EXPECT_EQ(wordAt(saved, 1538 + 30), (52 - 32) / 2); // an index pointing at the end
    EXPECT_EQ(wordAt(saved, 1590), 0xFFFF);
    EXPECT_EQ(std::count(saved.begin() + 1592, saved.end(), 0), 2048 - 1592);
    // The control block's bytes are those a hand-made one has.
    EXPECT_EQ(I_dgLibraryObject.GetLength(&list), 1590u);
}

TEST(DesignWriter, KeepsEveryByteWhileItsMemoryGrows)
{
    // Past several growths of the stream's memory, from small pages to large ones.
    constexpr std::size_t kWords = 3 << 20;
    CIsffOutStream stream;
    // The shift makes the pattern repeat only after 2^19 words instead of 2^16, so a block of
    // memory copied to the wrong place is more likely to show.
    for (std::size_t i = 0; i < kWords; ++i)
        stream.word(static_cast<std::uint16_t>(i * 40503u >> 3));
    // The offset is in bytes, so this changes word 1, which the comparison below expects.
    stream.patchWord(2, 0xBEEF); // behind everything that moved
    const std::span<const std::uint8_t> written = stream.bytes();

    ASSERT_EQ(written.size(), 2 * kWords);
    // Mismatches are counted and reported once, as a check for each word could print millions of
    // messages.
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < kWords; ++i) {
        const auto expected = static_cast<std::uint16_t>(i == 1 ? 0xBEEF : i * 40503u >> 3);
        wrong += (written[2 * i] | written[2 * i + 1] << 8) != expected;
    }
    EXPECT_EQ(wrong, 0u);
}

TEST(DesignWriter, MemoryThatCannotGrowIsAnErrorThatKeepsWhatWasWritten)
{
    // A cap on the address space holds for the whole process, so setting it here would starve the
    // tests that run afterwards.
    const pid_t child = fork(); // the cap stays with the child
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Stays 1 when an exception escapes, so that case counts as a failure too.
        int result = 1;
        try {
            result = writesUntilMemoryRunsOut();
        } catch (...) {
        }
        _exit(result); // never back into the test runner
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status, so this must hold before the status is read.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(DesignWriter, PadsTheEndOfTheDesignToWholeBlocks)
{
    const struct {
        std::size_t rawBytes; // of one unknown element's body
        std::size_t fileSize;
    } cases[] = {{1018, 1024}, {1020, 1536}, {0, 512}};
    // An element adds 4 bytes of header to its body and the design 2 of end mark. A body of 1018
    // fills 1024 exactly, with no extra block; 1020 gives 1026 and spills into a third block.
    for (const auto& c : cases) {
        CIsffRecordsList list;
        auto* raw = static_cast<CIsffUnknown*>(list.Create(static_cast<KaDgElement::ElementTypes>(42), 1));
        raw->setData(KaBinaryData(c.rawBytes, 7));
        const Bytes saved = savedBytes(list);
        EXPECT_EQ(saved.size(), c.fileSize) << c.rawBytes;
        EXPECT_EQ(wordAt(saved, 4 + c.rawBytes), 0xFFFF) << c.rawBytes;
    }
}

TEST(DesignWriter, AnOddBodyIsPaddedToAWord)
{
    CIsffRecordsList list;
    auto* raw = static_cast<CIsffUnknown*>(list.Create(static_cast<KaDgElement::ElementTypes>(42), 1));
    // 4 bytes of header and 3 of body make 7, and the pad brings the element to 8. The length word
    // then says 2, and the end mark follows at byte 8.
    raw->setData({1, 2, 3});
    EXPECT_EQ(I_dgLibraryObject.GetLength(raw), 8u);
    const Bytes saved = savedBytes(list);
    EXPECT_EQ(wordAt(saved, 2), 2);
    EXPECT_EQ(saved[7], 0);
    EXPECT_EQ(wordAt(saved, 8), 0xFFFF);
}

TEST(DesignWriter, AnIndexIntoABodyWithoutLinkagesStaysOnlyWhileTheElementKeepsItsLength)
{
    constexpr std::size_t kIndex = 1538 + 30;
    Bytes bytes =
        DgnBytes().controlBlock(false).lineString(4, 1, 3, {0, 0, 10, 0, 10, 10}).endOfDesign().data();
    // The index is patched into the finished bytes, low byte first, because the builder writes one
    // that points at the end.
    bytes[kIndex] = 2; // at the first vertex, not at the end
    bytes[kIndex + 1] = 0;
    auto design = loadDesign(bytes);
    EXPECT_EQ(wordAt(savedBytes(*design), kIndex), 2);

    // Grown or shrunk, the element's index points at its end, counted from word 16.
    auto& shape = recordAt<CIsffShape>(*design, 1);
    // The stored element has three points, so one count grows it and the other shrinks it.
    for (const int count : {4, 2}) {
        shape.SetPointsCount(count);
        const Bytes saved = savedBytes(*design);
        // The length word plus 2 is the element's size in words. With four 2D points that is 35
        // words, which gives an index of 19; with two points it is 27 and the index is 11.
        EXPECT_EQ(wordAt(saved, kIndex), wordAt(saved, 1538 + 2) + 2 - 16) << count;
    }
}

TEST(DesignWriter, WritesCoordinatesAsHeldAndASecondSaveIsIdentical)
{
    DgnBytes bytes;
    bytes.controlBlock(true, 10, 1000).line(1, {1, 2, 3, 4, 5, 6});
    bytes.lineString(6, 2, 3, {100, 200, 300, 400, 500, 600, -1, -2, -3}).endOfDesign();
    auto design = loadDesign(bytes);
    const Bytes first = savedBytes(*design);
    // Saving the reloaded design must give the same file again, so a value that drifts a little on
    // each save would be caught here.
    auto reloaded = loadDesign(first);

    ASSERT_EQ(reloaded->size(), 3u);
    EXPECT_TRUE(recordAt<CIsffSettings>(*reloaded, 0).Is3D());
    EXPECT_EQ(recordAt<CIsffLine>(*reloaded, 1).GetPointAt(1), (HN_VERTEX{4, 5, 6}));
    auto& shape = recordAt<CIsffShape>(*reloaded, 2);
    EXPECT_EQ(shape.GetPointAt(2), (HN_VERTEX{-1, -2, -3}));
    EXPECT_EQ(savedBytes(*reloaded), first);
    // The elements after the control block come back byte for byte.
    EXPECT_EQ(Bytes(first.begin() + 1538, first.begin() + bytes.size() - 2),
              Bytes(bytes.data().begin() + 1538, bytes.data().end() - 2));
}

TEST(DesignWriter, A3DRotationIsWrittenAsStoredWhateverItsLength)
{
    // Four stored fractions need not make a unit quaternion; their matrix then leads to other
    // fractions, and those to others again, on every save.
    using Quaternion = std::array<std::int32_t, 4>;
    // Divided by 2147483647 the squares of the first add up to about 0.25 and those of the second
    // to about 1.73, so neither has length 1.
    const Quaternion quaternions[] = {{0, 4028112, 1075141466, 27245}, {2000000000, 2000000000, 0, 7}};
    const auto text = [](DgnBytes& bytes, const Quaternion& q) {
        bytes.begin(0x1101).displayHeader().bytes({1, 2}).int32(6000).int32(6000);
        for (const std::int32_t component : q)
            bytes.int32(component);
        bytes.int32(10).int32(20).int32(30).bytes({2, 0, 'A', 'B'}).end();
    };
    const auto arc = [](DgnBytes& bytes, const Quaternion& q) {
        bytes.begin(0x1001).displayHeader().int32(0).int32(90 * 360000).dfloat(100).dfloat(1);
        for (const std::int32_t component : q)
            bytes.int32(component);
        bytes.dfloat(0.5).dfloat(-2).dfloat(100).end();
    };
    using Element = void (*)(DgnBytes&, const Quaternion&);
    // Two lambdas have two types, and the list needs one. Both capture nothing, so they convert to
    // the same function pointer.
    for (const Element element : {Element(text), Element(arc)}) {
        for (const Quaternion& q : quaternions) {
            DgnBytes bytes;
            element(bytes.controlBlock(true), q);
            bytes.endOfDesign();
            auto design = loadDesign(bytes);
            test::expectSameElements(savedBytes(*design), bytes);
        }
    }
}

TEST(DesignWriter, TheControlBlockComesBackFieldForField)
{
    CIsffSettings settings(CRecHeader(KaDgElement::kDesignFileHeader, 8));
    settings.Set3D(true);
    settings.SetUnits({L"ft", L"in", 12, 8000, 0.25});
    I_dgSettings::SETTINGS values;
    values.values1to6[5] = 0.5;
    values.values7to9[2] = -7;
    values.value14 = 0x1122334455667788;
    values.values15to18[3] = 18;
    values.values19to27[2] = -5;
    values.values19to27[8] = 100;
    values.value29 = -3;
    settings.SetSettings(values);
    settings.SetGrigConfig({10, 2, 3, 4});
    // Views are numbered from 1, so 8 is the last and 9 is refused.
    I_dgViewInfo* view = settings.GetViewInfo(8);
    view->SetActiveZ(-9);
    view->SetLevelsDisplayed(0x0F0F);
    view->SetViewOrigin({1, 2, 3});
    DG_TRANSFORM rotation;
    rotation.m[0][1] = 0.5;
    view->SetRotationMatrix(&rotation);
    EXPECT_EQ(settings.GetViewInfoCount(), 8u);
    EXPECT_EQ(resultOf([&] { settings.GetViewInfo(9); }), eInvalidIndex);

    CIsffRecordsList list;
    // The list gets a copy, which leaves the original free for the comparison of the tails at the
    // end.
    list.append(std::make_unique<CIsffSettings>(settings));
    auto back = loadDesign(savedBytes(list));
    auto& read = recordAt<CIsffSettings>(*back, 0);

    EXPECT_TRUE(read.Is3D());
    I_dgSettings::UNITS units;
    read.GetUnits(units);
    EXPECT_EQ(units.masterName, L"ft");
    EXPECT_EQ(units.subName, L"in");
    EXPECT_EQ(units.uorPerSub, 8000);
    EXPECT_EQ(units.value, 0.25);
    I_dgSettings::SETTINGS readValues;
    read.GetSettings(readValues);
    EXPECT_EQ(readValues.values1to6[5], 0.5);
    EXPECT_EQ(readValues.values7to9[2], -7);
    EXPECT_EQ(readValues.value14, 0x1122334455667788u);
    // This value was not set above. It comes back as 0x88, the lowest byte of value14, because the
    // two overlap.
    EXPECT_EQ(readValues.value28, 0x88);
    EXPECT_EQ(readValues.values15to18[3], 18);
    EXPECT_EQ(readValues.values19to27[2], -5);
    EXPECT_EQ(readValues.values19to27[8], 100);
    // The last of values19to27 is also the z of the global origin, so setting one shows in the
    // other.
    EXPECT_EQ(read.GetGlobalOrigin().z, 100);
    EXPECT_EQ(readValues.value29, -3);
    I_dgSettings::GRID_CONFIG grid;
    read.GetGrigConfig(grid);
    EXPECT_EQ(grid.value1, 10);
    EXPECT_EQ(grid.value4, 4);
    I_dgViewInfo* readView = read.GetViewInfo(8);
    EXPECT_EQ(readView->GetActiveZ(), -9);
    EXPECT_EQ(readView->GetLevelsDisplayed(), 0x0F0F);
    EXPECT_EQ(readView->GetViewOrigin(), (HN_VERTEX{1, 2, 3}));
    EXPECT_EQ(*readView->GetRotationMatrix(), rotation);
    EXPECT_EQ(read.tail(), settings.tail());
}

// The units' counts are longs and value 29 an int, stored in 32 bits and in one signed byte: a value
// beyond them fails the save, and the record keeps what it was given.
TEST(DesignWriter, RefusesControlBlockValuesBeyondTheirFields)
{
    // This is 2^32 + 1. Cut to 32 bits it would become 1, a believable value, so the range has to
    // be checked before the number is narrowed.
    const long beyond = 0x100000001;
    struct Case {
        const char* name;
        long subPerMaster, uorPerSub;
        std::int32_t value29;
        KaResult result;
    };
    const Case cases[] = {
        {"the widest values", 0x7FFFFFFF, -0x80000000L, -128, eOk},
        {"subunits beyond 32 bits", beyond, 1, 0, eInvalidInput},
        {"resolution beyond 32 bits", 1, -beyond, 0, eInvalidInput},
        {"value 29 beyond a signed byte", 1, 1, 128, eInvalidInput},
        {"value 29 below a signed byte", 1, 1, -129, eInvalidInput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIsffRecordsList list;
        auto* settings = static_cast<CIsffSettings*>(list.Create(KaDgElement::kDesignFileHeader, 8));
        settings->SetUnits({L"m", L"mm", c.subPerMaster, c.uorPerSub, 0});
        I_dgSettings::SETTINGS values;
        values.value29 = c.value29;
        settings->SetSettings(values);
        I_dgSettings::UNITS units;
        settings->GetUnits(units);
        // The setters take any value and it reads back unchanged. The refusal comes only with the
        // save.
        EXPECT_EQ(units.subPerMaster, c.subPerMaster);
        EXPECT_EQ(units.uorPerSub, c.uorPerSub);
        EXPECT_EQ(resultOf([&] { savedBytes(list); }), c.result);
        if (c.result != eOk)
            continue;
        auto back = loadDesign(savedBytes(list));
        recordAt<CIsffSettings>(*back, 0).GetUnits(units);
        EXPECT_EQ(units.subPerMaster, c.subPerMaster);
        EXPECT_EQ(units.uorPerSub, c.uorPerSub);
        // Cleared first, so the value compared next can only come from the loaded record.
        values.value29 = 0;
        recordAt<CIsffSettings>(*back, 0).GetSettings(values);
        EXPECT_EQ(values.value29, c.value29);
    }
}

TEST(DesignWriter, AControlBlockReadComesBackAsStored)
{
    using Bytes = std::vector<std::uint8_t>;
    Bytes bytes = DgnBytes().controlBlock(false).endOfDesign().data();
    const auto put = [&](std::size_t offset, Bytes values) {
        std::copy(values.begin(), values.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    put(112, {0x80, 0x40});                                      // the skipped half of view 0's rotation
    // Each name has two bytes. The first reads as "f", without its blank and in lower case; the
    // second starts with a zero and reads as empty, though an 'x' stands behind it. Writing the
    // names as read would lose these details.
    put(1120, {'F', ' ', 0, 'x'});                               // the unit names
    // A D-float keeps 55 fraction bits and a double 52. The last stored word is 0x66D1, whose
    // lowest three bits are 001, so a trip through a double would change it.
    put(1256, {0x00, 0x80, 0x11, 0x22, 0x33, 0x44, 0xD1, 0x66}); // a D-float a double cannot hold
    auto design = loadDesign(bytes);
    auto& settings = recordAt<CIsffSettings>(*design, 0);
    I_dgSettings::UNITS units;
    settings.GetUnits(units);
    EXPECT_EQ(units.masterName, L"f");
    EXPECT_EQ(units.subName, L"");
    Bytes saved = savedBytes(*design);
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 1538), Bytes(bytes.begin(), bytes.begin() + 1538));

    // Names that change take the plain layout.
    units.masterName = L"m";
    units.subName = L"y";
    settings.SetUnits(units);
    saved = savedBytes(*design);
    // With new names nothing of the old bytes remains: the blank and the hidden 'x' are gone.
    EXPECT_EQ(Bytes(saved.begin() + 1120, saved.begin() + 1124), (Bytes{'m', 0, 'y', 0}));
}

TEST(DesignWriter, ChildrenOfAContainerGetTheComplexBitAndTopLevelOnesLoseIt)
{
    CIsffLine line;
    // 0x0381 is a line at level 1 with the complex bit 0x80 set. At depth 0 the writer must clear
    // the bit, giving 0x0301; at depth 1 it must keep it.
    line.setHeaderWord(0x0381);
    for (const short depth : {0, 1}) {
        CIsffOutStream stream;
        stream.setComplexDepth(depth);
        I_dgLibraryObject.SaveEntity(stream, &line);
        stream.UpdateRecHeader();
        EXPECT_EQ(wordAt(Bytes(stream.bytes().begin(), stream.bytes().end()), 0), depth ? 0x0381 : 0x0301);
    }
}

TEST(DesignWriter, ElementsOfNoClassOfTheirOwnAndPointStringsComeBackAsRead)
{
    for (const bool is3D : {false, true}) {
        DgnBytes bytes;
        bytes.controlBlock(is3D);
        // Group data at levels the design does not use, a second type-9 element, a later control block.
        for (const std::uint16_t header : {0x0500, 0x0502, 0x0503, 0x0504, 0x0508})
            bytes.begin(header).words({header, 1, 2, 3}).end();
        bytes.begin(0x0901).zeros(1530).words({7, 8, 9}).end();
        bytes.begin(0x1601).displayHeader(0, 0x0203, 9).word(2);
        // Two points take three coordinates each in 3D and two in 2D. The eight integers after
        // them are four for each point in both cases.
        for (int i = 0; i < (is3D ? 6 : 4); ++i)
            bytes.int32(-100 * i - 1);
        for (int i = 0; i < 8; ++i)
            bytes.int32(i == 0 ? 0x7FFFFFFF : -i);
        bytes.words({0x1234, 0}).end().endOfDesign(); // words the model does not hold
        auto design = loadDesign(bytes);
        // The control block, five elements of type 5, the second one of type 9 and the point
        // string make eight.
        ASSERT_EQ(design->size(), 8u);
        test::expectSameElements(savedBytes(*design), bytes);
    }

    // Only a control block read as one is the design's settings.
    DgnBytes bytes;
    bytes.begin(0x0901).zeros(1536).end().line(1, {1, 2, 3, 4}).endOfDesign();
    auto design = loadDesign(bytes);
    EXPECT_EQ(design->at(0).GetType(), 9u);
    EXPECT_EQ(design->GetFileSettings(), nullptr);
}

TEST(DesignWriter, SkipsDeletedRecordsAndRefusesWhatItCannotWrite)
{
    CIsffRecordsList list;
    list.Create(KaDgElement::kLine, 0)->SetDeleted(true);
    // With its one record deleted the list saves as an end mark and padding, and its length is 0.
    EXPECT_EQ(savedBytes(list).size(), 512u);
    EXPECT_EQ(I_dgLibraryObject.GetLength(&list), 0u);
    EXPECT_EQ(I_dgLibraryObject.GetLength(static_cast<I_dgRecordsList*>(nullptr)), 0u);

    CIsffOutStream stream;
    EXPECT_EQ(resultOf([&] { I_dgLibraryObject.SaveEntity(stream, nullptr); }), eInvalidInput);
    test::TemporaryFolder folder;
    EXPECT_EQ(resultOf([&] { I_dgLibraryObject.SaveFile(folder.file("x.dgn"), nullptr); }), eInvalidInput);

    auto* shape = static_cast<CIsffShape*>(list.Create(KaDgElement::kShape, 0));
    // 40000 points of 8 bytes are 160000 words, more than the 65535 that the length word can
    // express.
    shape->SetPointsCount(40000);
    EXPECT_EQ(resultOf([&] { savedBytes(list); }), eInvalidInput);
    // Back to a size that can be written, so the next refusal is caused by the coordinate, which
    // is beyond 32 bits.
    shape->SetPointsCount(1);
    shape->SetPointAt(0, {5e9, 0, 0});
    EXPECT_EQ(resultOf([&] { savedBytes(list); }), eInvalidInput);
}

TEST(DesignWriter, RefusesAListThatLetGoOfARecord)
{
    // The element of a released place is gone: a save would lose it without a word.
    CIsffRecordsList list;
    list.Create(KaDgElement::kDesignFileHeader, 8);
    list.Create(KaDgElement::kLine, 0);
    auto* cell = static_cast<CIsffCellInst*>(list.Create(KaDgElement::kCellHeader, 0));
    cell->Create(KaDgElement::kLine, 0);
    cell->Create(KaDgElement::kLine, 0);
    // Shows that the list can be saved before anything is released, so the later errors come from
    // the empty places.
    ASSERT_NO_THROW(savedBytes(list));
    // The gap is inside the cell and not in the list, so the writer has to look into containers as
    // well.
    cell->releaseAt(0);
    EXPECT_EQ(resultOf([&] { savedBytes(list); }), eInvalidInput);
    list.releaseAt(1);
    EXPECT_EQ(resultOf([&] { savedBytes(list); }), eInvalidInput);
    EXPECT_EQ(resultOf([&] { I_dgLibraryObject.GetLength(&list); }), eInvalidInput);
}

TEST(DesignWriter, AFailedSaveLeavesTheFileAsItWas)
{
    test::TemporaryFolder folder;
    const KaString path = folder.file("design.dgn");
    test::writeFile(folder.path() / "design.dgn", "old content");
    CIsffRecordsList list;
    list.Create(KaDgElement::kDesignFileHeader, 8);
    list.Create(KaDgElement::kLine, 0);

    auto* shape = static_cast<CIsffShape*>(list.Create(KaDgElement::kShape, 0));
    shape->SetPointsCount(1);
    shape->SetPointAt(0, {5e9, 0, 0});
    // This save fails on the content of a record, while the loop below makes the services
    // underneath fail.
    EXPECT_EQ(resultOf([&] { I_dgLibraryObject.SaveFile(path, &list); }), eInvalidInput);
    EXPECT_EQ(test::readFile(folder.path() / "design.dgn"), "old content");

    shape->SetPointAt(0, {5, 0, 0});
    // Each round lets one more service call succeed before the failure, so every step of the save
    // gets its turn to fail. The loop ends with the first round in which nothing failed.
    for (int calls = 0;; ++calls) {
        test::FailingServices services;
        services.failAfter(calls);
        const KaResult result = resultOf([&] { I_dgLibraryObject.SaveFile(path, &list); });
        if (!services.hasFailed()) {
            EXPECT_EQ(result, eOk);
            break;
        }
        EXPECT_NE(result, eOk);
        // When only the folder sync after the rename fails, the new design is in place.
        const std::string now = test::readFile(folder.path() / "design.dgn");
        // The file must be wholly old or wholly new. The new one has 1538 + 52 + 46 bytes of
        // elements and the end mark, rounded up to 2048.
        EXPECT_TRUE(now == "old content" || now.size() == 2048u) << calls;
    }
    EXPECT_EQ(test::readFile(folder.path() / "design.dgn").size(), 2048u);
}

} // namespace
