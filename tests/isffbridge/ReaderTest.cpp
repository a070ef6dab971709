/*
 * Loads designs made in memory or in temporary files and checks which records come out, in which
 * order and with what values, also when the input is cut short, damaged or marked as deleted.
 * Loads from a file, from its stream and on demand are compared with a whole load from memory, by
 * their saved bytes or record by record. Other tests go below the loader, to the element stream
 * and to the arena that hands out runs of vertices. The switch for deleted elements and the system
 * services are shared state, so tests that change them put them back through an object's
 * destructor.
 */
#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Settings.h"
#include "isffbridge/isff/Shape.h"
#include "isffbridge/isff/VertexArray.h"

#include "common/ScopeGuard.h"
#include "tests/support/Errors.h"
#include "tests/support/Files.h"

#include "host/root/KaSystemServices.h"

#include <gtest/gtest.h>

#include <algorithm>

using test::DgnBytes;
using test::loadDesign;
using test::recordAt;
using test::resultOf;

namespace {

// The top bit of an element's first word. The type lies in the seven bits below it, so 0x8301 is
// still type 3 on level 1.
constexpr std::uint16_t kDeleted = 0x8000;

// Gives the type numbers in list order, so that one comparison covers both which records were kept
// and their sequence. In these tests 9 is a control block, 3 a line, 22 a point string and 42 a
// type the reader does not know.
std::vector<unsigned> typesOf(CIsffRecordsList& list)
{
    std::vector<unsigned> types;
    for (const auto& record : list)
        types.push_back(record->GetType());
    return types;
}

// Coordinates come back as the integers stored, not divided by the 10 subunits or the 1000 units
// of resolution that the settings report. A 2D point gets z = 0.
TEST(DesignReader, ReadsTheControlBlockAndLinesInUnitsOfResolution)
{
    DgnBytes bytes;
    bytes.controlBlock(false).line(5, {100, -200, 300, 400}, 0x0312).endOfDesign();
    auto design = loadDesign(bytes);

    ASSERT_EQ(typesOf(*design), (std::vector<unsigned>{9, 3}));
    ASSERT_NE(design->GetFileSettings(), nullptr);
    auto& settings = recordAt<CIsffSettings>(*design, 0);
    EXPECT_FALSE(settings.Is3D());
    I_dgSettings::UNITS units;
    settings.GetUnits(units);
    EXPECT_EQ(units.masterName, L"m"); // "M " trimmed and lower-cased
    EXPECT_EQ(units.subName, L"SU");
    EXPECT_EQ(units.subPerMaster, 10);
    EXPECT_EQ(units.uorPerSub, 1000);

    auto& line = recordAt<CIsffLine>(*design, 1);
    EXPECT_EQ(line.GetLevel(), 5u);
    EXPECT_EQ(line.GetLineSymb(), 0x0312);
    EXPECT_EQ(line.GetPointAt(0), (HN_VERTEX{100, -200, 0}));
    EXPECT_EQ(line.GetPointAt(1), (HN_VERTEX{300, 400, 0}));
    EXPECT_EQ(resultOf([&] { line.GetPointAt(2); }), eInvalidIndex);
    // The display header is reached through the element header's interface; the record's own query
    // answers null for every class.
    EXPECT_EQ(line.GetElemHeaderItf()->GetDispElemHeaderItf(), static_cast<I_dgDispElemHeader*>(&line));
    EXPECT_EQ(line.GetDispHeader(), nullptr);
}

// The control block decides how the coordinates of later elements are grouped: in 3D the line's
// six integers make the points (1, 2, 3) and (4, 5, 6).
TEST(DesignReader, A3DControlBlockSwitchesLaterElementsTo3D)
{
    DgnBytes bytes;
    bytes.controlBlock(true).line(1, {1, 2, 3, 4, 5, 6});
    // One point of three coordinates, then the four integers of its orientation.
    bytes.begin(0x1601).displayHeader().word(1).int32(7).int32(8).int32(9).int32(1).int32(2).int32(3).int32(
        4);
    bytes.endOfDesign();
    auto design = loadDesign(bytes);

    ASSERT_EQ(typesOf(*design), (std::vector<unsigned>{9, 3, 22}));
    EXPECT_TRUE(recordAt<CIsffSettings>(*design, 0).Is3D());
    EXPECT_EQ(recordAt<CIsffLine>(*design, 1).GetPointAt(1), (HN_VERTEX{4, 5, 6}));
    auto& points = recordAt<CIsffPointString3d>(*design, 2);
    ASSERT_EQ(points.points.size(), 1u);
    EXPECT_EQ(points.points[0].z, 9);
    // The stored integers in reverse order.
    EXPECT_EQ(points.orientations[0].w, 4);
    EXPECT_EQ(points.orientations[0].z, 1);
    // With no interface of its own, the record is its own entity.
    EXPECT_EQ(dynamic_cast<CIsffPointString3d*>(points.GetEntityItf()), &points);
}

// The group data element does not stay in the list: default settings take its place at index 0, so
// the types start with 9 and not with 5. The stored control block behind it comes too late to be
// the settings.
TEST(DesignReader, ALeadingGroupDataElementStandsForADefaultControlBlock)
{
    DgnBytes bytes;
    bytes.begin(0x0508).zeros(20).end();
    bytes.begin(0x0908).zeros(1300).end(); // a later control block is kept raw
    // Six integers follow the count, two for the point and four for the orientation. The 3D layout
    // would need seven.
    bytes.begin(0x1601).displayHeader().word(1).int32(7).int32(8).int32(1).int32(2).int32(3).int32(4);
    bytes.endOfDesign();
    auto design = loadDesign(bytes);

    ASSERT_EQ(typesOf(*design), (std::vector<unsigned>{9, 9, 22}));
    EXPECT_EQ(recordAt<CIsffUnknown>(*design, 1).data().size(), 1300u);
    auto& settings = recordAt<CIsffSettings>(*design, 0);
    EXPECT_EQ(settings.headerWord(), 0x0908);
    I_dgSettings::SETTINGS values;
    settings.GetSettings(values);
    EXPECT_EQ(values.values1to6[2], 1);
    EXPECT_EQ(values.value10[0], 100);
    EXPECT_EQ(values.value11, 2);
    EXPECT_EQ(values.values19to27[0], -1);
    EXPECT_EQ(values.values19to27[5], 1);
    EXPECT_EQ(settings.tail().size(), CIsffSettings::kDefaultTailLength);
    EXPECT_EQ(settings.tail()[10], 0x57);
    // Point strings take the 2D layout.
    auto& points = recordAt<CIsffPointString2d>(*design, 2);
    EXPECT_EQ(points.points[0].y, 8);
    EXPECT_EQ(dynamic_cast<CIsffPointString2d*>(points.GetEntityItf()), &points);
}

// Settings come from the control block if it is the first element that counts. A deleted control
// block or a damaged deleted line before it does not take that place, whereas a sound deleted line
// that is kept as a record does.
TEST(DesignReader, SkipsDeletedElementsUnlessAskedAndDoesNotCountThem)
{
    DgnBytes bytes;
    bytes.begin(kDeleted | 0x0908).zeros(1300).end();
    bytes.controlBlock(false);
    bytes.line(1, {1, 1, 2, 2});
    bytes.begin(kDeleted | 0x0301).displayHeader().int32(3).int32(3).int32(4).int32(4).end();
    bytes.endOfDesign();

    auto design = loadDesign(bytes);
    // The control block behind the deleted one is still the first counted element.
    EXPECT_EQ(typesOf(*design), (std::vector<unsigned>{9, 3}));

    // The switch is static and would carry over into later tests. The guard clears it on leaving
    // this one, also when a failed ASSERT returns early.
    I_dgLibraryImpl::m_bProcessDeleted = true;
    const halvex::ScopeGuard restore([] { I_dgLibraryImpl::m_bProcessDeleted = false; });
    auto withDeleted = loadDesign(bytes);
    // The deleted control block is not counted, so it is not the first counted element either: it is
    // kept raw, and the settings are those of the second.
    ASSERT_EQ(typesOf(*withDeleted), (std::vector<unsigned>{9, 9, 3, 3}));
    EXPECT_TRUE(recordAt<CIsffUnknown>(*withDeleted, 0).IsDeleted());
    EXPECT_EQ(withDeleted->GetFileSettings(), &recordAt<CIsffSettings>(*withDeleted, 1));
    EXPECT_TRUE(withDeleted->at(3).IsDeleted());
    // A deleted element that the design keeps as a record of its own does stand first.
    DgnBytes lineFirst;
    // Four integers make a complete 2D line, so this one can be read as a line although it is
    // deleted.
    lineFirst.begin(kDeleted | 0x0301).displayHeader().int32(3).int32(3).int32(4).int32(4).end();
    lineFirst.controlBlock(false).endOfDesign();
    EXPECT_EQ(loadDesign(lineFirst)->GetFileSettings(), nullptr);
    // A damaged deleted element, kept raw, would have cost only itself: it hides nothing either.
    DgnBytes damagedFirst;
    // One integer stands where a 2D line needs four, so the element cannot be read as a line.
    damagedFirst.begin(kDeleted | 0x0301).displayHeader().int32(3).end();
    damagedFirst.controlBlock(false).endOfDesign();
    auto afterDamaged = loadDesign(damagedFirst);
    ASSERT_EQ(typesOf(*afterDamaged), (std::vector<unsigned>{3, 9}));
    EXPECT_EQ(afterDamaged->GetFileSettings(), &recordAt<CIsffSettings>(*afterDamaged, 1));
}

TEST(DesignReader, KeepsUnknownElementsRaw)
{
    DgnBytes bytes;
    bytes.controlBlock(false).begin(0x2A03).words({1, 2, 3}).end().endOfDesign();
    auto design = loadDesign(bytes);

    auto& raw = recordAt<CIsffUnknown>(*design, 1);
    EXPECT_FALSE(raw.IsKnownRecordType());
    EXPECT_EQ(raw.GetType(), 42u);
    // Words are stored low byte first, so 1, 2, 3 give the bytes 1, 0, 2, 0, 3, 0 and the second
    // word starts at index 2.
    unsigned size = 0;
    const unsigned char* data = raw.GetEntityData(size);
    ASSERT_EQ(size, 6u);
    EXPECT_EQ(data[2], 2);
    // A raw record made without bytes throws when asked for them; it does not report a size of 0.
    CIsffUnknown empty(KaDgElement::kCurve, 1);
    EXPECT_EQ(resultOf([&] { empty.GetEntityData(size); }), eInvalidIndex);
}

// A missing end marker is no error once something was read: running out of bytes between elements
// ends the design, and running out inside one costs that element alone.
TEST(DesignReader, EndsQuietlyWithoutAnEndMarkerAndKeepsWhatWasRead)
{
    DgnBytes complete;
    complete.controlBlock(false).line(1, {1, 1, 2, 2});
    complete.end();
    EXPECT_EQ(typesOf(*loadDesign(complete)), (std::vector<unsigned>{9, 3}));

    // Cut inside the line: the line is dropped.
    std::vector<std::uint8_t> cut = complete.data();
    // Three bytes fewer leave the line's stated length pointing past the end of the data.
    cut.resize(cut.size() - 3);
    EXPECT_EQ(typesOf(*loadDesign(cut)), (std::vector<unsigned>{9}));
}

// Cuts a 3D design at each byte offset from nothing to its full length, so the cut falls in
// frames, headers, counts and coordinates. Any result other than a load or eInvalidInput fails and
// prints the length.
TEST(DesignReader, EveryTruncationLoadsOrFailsWithTheDocumentedError)
{
    DgnBytes bytes;
    bytes.controlBlock(true).line(1, {1, 2, 3, 4, 5, 6});
    bytes.lineString(4, 2, 2, {1, 2, 3, 4, 5, 6});
    bytes.begin(0x1601).displayHeader().word(1).int32(7).int32(8).int32(9).int32(1).int32(2).int32(3).int32(
        4);
    bytes.endOfDesign();
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        const std::vector<std::uint8_t> cut(bytes.data().begin(), bytes.data().begin() + length);
        const KaResult result = resultOf([&] { loadDesign(cut); });
        EXPECT_TRUE(result == eOk || result == eInvalidInput) << length;
    }
}

// None of these inputs gives a record: there are no bytes, the marker stands alone, or a header
// word lacks the length after it. A file that does not exist and null arguments end in the same
// error.
TEST(DesignReader, RefusesDesignsWithoutAnyRecord)
{
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"only the end marker", DgnBytes().endOfDesign().data()},
        {"a frame cut short", {0x01, 0x03}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resultOf([&] { loadDesign(c.bytes); }), eInvalidInput) << c.name;

    EXPECT_EQ(resultOf([] { I_dgLibraryObject.LoadFile(KaString("/nonexistent/design.dgn"), nullptr); }),
              eInvalidInput);
    KaStreamBufPtr none;
    EXPECT_EQ(resultOf([&] { I_dgLibraryObject.LoadFile(none, nullptr); }), eInvalidInput);
    EXPECT_EQ(resultOf([] { I_dgLibraryObject.DeleteList(nullptr); }), eInvalidInput);
}

// An element's length and its point count are stored separately. With 30000 points claimed and
// three present, or a count of -2, the points cannot be read as counted, yet the length still
// leads to the next element, so the line on level 2 is found.
TEST(DesignReader, KeepsAnElementWhoseCountPassesItsEndRawAndWritesItBack)
{
    DgnBytes bytes;
    bytes.controlBlock(false).line(1, {1, 1, 2, 2});
    bytes.lineString(6, 1, 30000, {1, 1, 2, 2, 3, 3});
    bytes.lineString(6, 1, -2, {1, 1, 2, 2});
    bytes.line(2, {3, 3, 4, 4}).endOfDesign();
    auto design = loadDesign(bytes);

    ASSERT_EQ(typesOf(*design), (std::vector<unsigned>{9, 3, 6, 6, 3}));
    EXPECT_FALSE(design->at(2).IsKnownRecordType());
    EXPECT_FALSE(design->at(3).IsKnownRecordType());
    EXPECT_EQ(design->at(4).GetLevel(), 2u);
    test::expectSameElements(test::savedBytes(*design), bytes);
}

// The fixed fields take 1265 bytes. Elements come in whole words, so 1264 is the longest length
// that is too short and 1266 the shortest that fits, with one byte left for the tail.
TEST(DesignReader, RefusesAControlBlockShorterThanItsFixedFields)
{
    // 1264 bytes leave no room for the last byte.
    DgnBytes bytes;
    bytes.controlBlock(false, 10, 1000, 1264).line(1, {1, 1, 2, 2}).endOfDesign();
    auto design = loadDesign(bytes);
    // It is kept as its bytes, and is not the design's settings.
    EXPECT_EQ(typesOf(*design), (std::vector<unsigned>{9, 3}));
    EXPECT_EQ(design->GetFileSettings(), nullptr);
    // Nor does it make the design 3D, which its save could not be.
    DgnBytes short3D;
    // The block asks for 3D, but since it is refused the line's four integers are still read as
    // two 2D points.
    short3D.controlBlock(true, 10, 1000, 1264).line(1, {1, 1, 2, 2}).endOfDesign();
    auto design3D = loadDesign(short3D);
    ASSERT_EQ(typesOf(*design3D), (std::vector<unsigned>{9, 3}));
    EXPECT_EQ(recordAt<CIsffLine>(*design3D, 1).GetPointAt(1), (HN_VERTEX{2, 2, 0}));
    const std::vector<std::uint8_t> saved = test::savedBytes(*design3D);
    // The save may be longer than the input. Checking the size first keeps the comparison below
    // within the saved bytes.
    ASSERT_GE(saved.size(), short3D.size());
    EXPECT_TRUE(std::equal(short3D.data().begin(), short3D.data().end(), saved.begin()));

    DgnBytes shortest;
    shortest.controlBlock(false, 10, 1000, 1266).endOfDesign();
    EXPECT_EQ(recordAt<CIsffSettings>(*loadDesign(shortest), 0).tail().size(), 1u);
}

// Types 4, 6 and 11 share one record class and are told apart by GetType. A count of 0 is valid
// and gives a shape without points.
TEST(DesignReader, ReadsLineStringsShapesAndCurves)
{
    for (const unsigned type : {4u, 6u, 11u}) {
        DgnBytes bytes;
        bytes.controlBlock(false).lineString(type, 3, 3, {100, 200, 300, 400, 500, 600}).endOfDesign();
        auto design = loadDesign(bytes);
        auto& shape = recordAt<CIsffShape>(*design, 1);
        EXPECT_EQ(shape.GetType(), type);
        ASSERT_EQ(shape.GetPointsCount(), 3);
        EXPECT_EQ(shape.GetPointAt(2), (HN_VERTEX{500, 600, 0}));
    }
    DgnBytes empty;
    empty.controlBlock(false).lineString(4, 3, 0, {}).endOfDesign();
    EXPECT_EQ(recordAt<CIsffShape>(*loadDesign(empty), 1).GetPointsCount(), 0);
}

// The next element is found from the length in the frame: 4 bytes of frame and 6 of content put
// the first end at 10, and the second header is read there although one word was taken in between.
TEST(DesignReader, TheStreamFrameFollowsWordsToFollow)
{
    DgnBytes bytes;
    bytes.begin(0x0301).zeros(6).end().begin(0x0402).zeros(4).end().endOfDesign();
    std::vector<std::uint8_t> data = bytes.data();
    CIsffStream stream(data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(stream.GetNextRecHeader()->GetType(), 3u);
    EXPECT_EQ(stream.elementEnd(), 10u);
    stream.word(); // what a reader consumed does not matter
    EXPECT_EQ(stream.GetNextRecHeader()->GetLevel(), 2u);
    EXPECT_EQ(stream.elementCounter(), 2u);
    // The end marker reads as type 127 and is not counted, so the counter stays at 2 however often
    // the stream is asked again.
    EXPECT_EQ(stream.GetNextRecHeader()->GetType(), 127u);
    EXPECT_EQ(stream.GetNextRecHeader()->GetType(), 127u); // for good
    EXPECT_EQ(stream.elementCounter(), 2u);
}

} // namespace

namespace {

/// Finds no data file.
class NoDataServices : public KaSystemServices {
public:
    // Installing the object returns the services in force until then, which are kept for the
    // destructor to put back.
    NoDataServices() : previous_(karxSetSystemServices(this)) {}
    // A copy would put the previous services back when it is destroyed, while the first object is
    // still in use.
    NoDataServices(const NoDataServices&) = delete;
    NoDataServices& operator=(const NoDataServices&) = delete;
    ~NoDataServices() override { karxSetSystemServices(previous_); }
    KaString findFile(const KaString&) override { return {}; }

private:
    KaSystemServices* previous_;
};

// A new design holds just its settings, in the dimension asked for, and making one needs a data
// file that the system services find.
TEST(DesignReader, NewDesignsComeFromTheSeeds)
{
    for (const bool is3D : {false, true}) {
        test::Design design(static_cast<CIsffRecordsList*>(I_dgLibraryObject.CreateFile(is3D)));
        ASSERT_EQ(design->size(), 1u);
        auto* settings = dynamic_cast<CIsffSettings*>(design->GetFileSettings());
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->Is3D(), is3D);
        EXPECT_EQ(settings->tail().size(), CIsffSettings::kDefaultTailLength);
    }
    // Installed after the loop, because the designs made there need the seeds to be found.
    NoDataServices services;
    EXPECT_EQ(resultOf([] { I_dgLibraryObject.CreateFile(false); }), eInvalidInput);
}

} // namespace

namespace {

// 120,000 line strings, with a damaged element (its count passes its end) after every 40,000th, kept raw
// by going back to its start.
DgnBytes largeDesignWithDamagedElements()
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    for (int i = 0; i < 120000; ++i) {
        // Levels cycle from 1 to 60 and the coordinates depend on i, so a record delivered in
        // another's place has other points than expected.
        bytes.lineString(4, 1 + i % 60, 3, {i, -i, i + 1, 7, i + 2, -9});
        // True for i = 39999, 79999 and 119999, so the last element of the design is a damaged
        // one.
        if (i % 40000 == 39999)
            bytes.lineString(6, 1, 30000, {1, 1, 2, 2});
    }
    bytes.endOfDesign();
    return bytes;
}

} // namespace

// The clone must keep its vertices by itself, since the storage they were read into goes with the
// design.
TEST(DesignReader, ACopyOfARecordOutlivesItsDesign)
{
    DgnBytes bytes;
    bytes.controlBlock(false).lineString(4, 3, 2, {1, 2, 3, 4}).lineString(4, 3, 0, {}).endOfDesign();
    auto design = loadDesign(bytes);
    std::unique_ptr<CRecHeader> copy(design->at(1).clone());
    auto& shape = recordAt<CIsffShape>(*design, 1);
    shape.SetPointsCount(3); // a resized record leaves the design's storage too
    // From here on `shape` refers to a destroyed record and must not be used; `copy` has an owner
    // of its own.
    design.reset();
    auto& copied = dynamic_cast<CIsffShape&>(*copy);
    ASSERT_EQ(copied.GetPointsCount(), 2);
    EXPECT_EQ(copied.GetPointAt(1), (HN_VERTEX{3, 4, 0}));
}

// Reads one large design by three routes and compares what each saves. Damaged elements send the
// reader back to an element's start, so the bytes it hands back must not include those of the
// element it is reading.
TEST(DesignReader, ALargeDesignReadFromAFileOrItsStreamIsTheSameAsFromMemory)
{
    // Long enough that the reader hands back the file's bytes behind it several times over.
    const DgnBytes bytes = largeDesignWithDamagedElements();
    // The limit is 6,291,456 bytes. It keeps the design from shrinking to a size at which the
    // reader would have little to hand back.
    ASSERT_GT(bytes.data().size(), std::size_t(6) << 20);

    // Declared before the designs, so it is destroyed after them.
    test::TemporaryFolder folder;
    test::writeFile(
        folder.path() / "large.dgn",
        std::string_view(reinterpret_cast<const char*>(bytes.data().data()), bytes.data().size()));
    test::Design fromFile(
        static_cast<CIsffRecordsList*>(I_dgLibraryObject.LoadFile(folder.file("large.dgn"), nullptr)));
    auto fromMemory = loadDesign(bytes);
    KaStreamBufPtr file = karxSystemServices()->createFile(folder.file("large.dgn"));
    test::Design fromStream(static_cast<CIsffRecordsList*>(I_dgLibraryObject.LoadFile(file, nullptr)));
    EXPECT_EQ(test::savedBytes(*fromStream), test::savedBytes(*fromMemory));
    // One control block, 120,000 line strings and three damaged elements. Index 120003 is the last
    // of the damaged ones.
    ASSERT_EQ(fromFile->size(), 120004u);
    EXPECT_FALSE(fromFile->at(120003).IsKnownRecordType());
    EXPECT_EQ(test::savedBytes(*fromFile), test::savedBytes(*fromMemory));
    test::expectSameElements(test::savedBytes(*fromFile), bytes);
}

// Releasing is one way: a position before the released offset is refused, while the offset itself
// can still be read.
TEST(DesignReader, AStreamRefusesToGoBackToTheBytesItReleased)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    for (int i = 0; i < 100000; ++i)
        bytes.line(1, {i, i, i + 1, i + 1});
    bytes.endOfDesign();
    test::TemporaryFolder folder;
    test::writeFile(
        folder.path() / "lines.dgn",
        std::string_view(reinterpret_cast<const char*>(bytes.data().data()), bytes.data().size()));
    CIsffStream stream(folder.file("lines.dgn"));
    const std::uint64_t later = bytes.data().size() - 100;
    stream.releaseBefore(later);
    EXPECT_EQ(resultOf([&] { stream.seek(0); }), eInvalidInput);
    stream.seek(later);
    EXPECT_EQ(stream.byte(), bytes.data()[later]);
}

// 3000 runs of 10 are 30,000 vertices, so a block holds roughly 4,000 of them, or some 400 runs. A
// block goes with the last of its runs, except for the one that new runs are taken from.
TEST(DesignReader, AVertexBlockGoesOnceEveryRunOfItIsReleasedAndNotWhileItIsFilled)
{
    // Declared ahead of the runs, so they are destroyed while the arena still exists.
    VertexArena arena;
    std::vector<VertexArray> runs(3000);
    for (VertexArray& run : runs)
        run.assign(&arena, 10); // about seven blocks
    const std::size_t blocks = arena.blockCount();
    ASSERT_GE(blocks, 5u);
    runs[0] = VertexArray(2); // the first block keeps its other runs
    EXPECT_EQ(arena.blockCount(), blocks);
    // With run 0 this gives back 10,000 vertices, more than two blocks' worth, so at least one
    // block is left without runs.
    for (std::size_t i = 1; i < 1000; ++i)
        runs[i] = VertexArray();
    EXPECT_LT(arena.blockCount(), blocks);
    const std::size_t left = arena.blockCount();
    // Assigning without an arena takes the last run out of the block being filled, and the resize
    // then drops the array itself.
    runs.back().assign(nullptr, 1);
    runs.resize(runs.size() - 1);
    EXPECT_EQ(arena.blockCount(), left); // the block being filled stays for the next runs
    EXPECT_NE(arena.allocate(1).vertices, nullptr);
    // The run allocated above belongs to no array and is not given back, so its block is the one
    // that remains.
    runs.clear();
    EXPECT_EQ(arena.blockCount(), 1u);
}

/// What a record holds that its reading decides: its kind, whether it was read as that kind, its
/// written length and its vertices.
std::string summaryOf(I_dgRecHeader& record)
{
    // Joined as type/level/known/length: a line string on level 2 starts with 4/2/1, and a record
    // kept raw has 0 in third place. Vertices are added for a CIsffShape, so a raw record ends
    // after its length.
    std::string summary = std::to_string(record.GetType()) + '/' + std::to_string(record.GetLevel()) + '/' +
                          std::to_string(record.IsKnownRecordType()) + '/' +
                          std::to_string(I_dgLibraryObject.GetLength(&record));
    if (const auto* shape = dynamic_cast<const CIsffShape*>(&record))
        for (int i = 0; i < shape->GetPointsCount(); ++i)
            summary += ' ' + std::to_string(shape->GetPointAt(i).x) + ',' +
                       std::to_string(shape->GetPointAt(i).y) + ',' + std::to_string(shape->GetPointAt(i).z);
    return summary;
}

// Asking backwards requests the 3D control block last, yet the line strings must already be read
// with their z. It also reaches the raw and unknown elements before those ahead of them were asked
// for. The deleted line is skipped by both kinds of load, so the indices agree.
TEST(DesignReader, ALoadOnDemandAnswersAsTheWholeLoadInAnyOrder)
{
    DgnBytes mixed3d;
    mixed3d.controlBlock(true).line(1, {1, 2, 3, 4, 5, 6});
    mixed3d.lineString(4, 2, 2, {1, 2, 3, 4, 5, 6});
    mixed3d.lineString(6, 1, 30000, {1, 1, 2, 2, 3, 3}); // a count past its end: kept raw
    mixed3d.begin(kDeleted | 0x0301)
        .displayHeader()
        .int32(3)
        .int32(3)
        .int32(3)
        .int32(4)
        .int32(4)
        .int32(4)
        .end();
    mixed3d.begin(0x2A03).words({1, 2, 3}).end();
    mixed3d.lineString(11, 5, 2, {7, 8, 9, 10, 11, 12}).endOfDesign();
    DgnBytes cut;
    cut.controlBlock(false).line(1, {1, 1, 2, 2}).line(2, {3, 3, 4, 4});
    std::vector<std::uint8_t> cutBytes = cut.data();
    cutBytes.resize(cutBytes.size() - 3); // the last line is cut short and dropped
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {{"3D, with raw, deleted and unknown elements", mixed3d.data()}, {"cut short", cutBytes}};

    for (const auto& c : cases) {
        auto whole = loadDesign(c.bytes);
        // Makes a new design at each call, so the whole walk at the end starts with no record
        // asked for yet.
        const auto onDemand = [&] {
            KaStreamBufPtr stream = test::streamOf(std::string(c.bytes.begin(), c.bytes.end()));
            return test::Design(static_cast<CIsffRecordsList*>(I_dgLibraryObject.LoadFileOnDemand(stream)));
        };
        // Asked for one by one, last first, and then walked whole.
        auto backwards = onDemand();
        // The size has to be right before a record is asked for; in the second case the line that
        // was cut short must not be counted.
        ASSERT_EQ(backwards->size(), whole->size()) << c.name;
        // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0
        // and no wrapped value is used.
        for (std::size_t i = whole->size(); i-- > 0;)
            EXPECT_EQ(summaryOf(backwards->at(i)), summaryOf(whole->at(i))) << c.name << ' ' << i;
        EXPECT_EQ(test::savedBytes(*backwards), test::savedBytes(*whole)) << c.name;
        // Walked whole at once.
        EXPECT_EQ(test::savedBytes(*onDemand()), test::savedBytes(*whole)) << c.name;
    }
}

// The list starts with a raw deleted control block at 0 and the damaged line at 1, and the
// settings are at 2. That the line is damaged shows when it is decoded, so the load on demand has
// to settle this before it can name the settings.
TEST(DesignReader, ALoadOnDemandFindsTheSettingsBehindDeletedElementsAsTheWholeLoad)
{
    // When deleted elements are read, a damaged deleted line kept raw before the control block hides
    // nothing: read on demand it must not stand there unread either.
    DgnBytes bytes;
    bytes.begin(kDeleted | 0x0908).zeros(1300).end();
    bytes.begin(kDeleted | 0x0301).displayHeader().int32(3).end();
    bytes.controlBlock(false).line(1, {1, 1, 2, 2}).endOfDesign();
    I_dgLibraryImpl::m_bProcessDeleted = true;
    const halvex::ScopeGuard restore([] { I_dgLibraryImpl::m_bProcessDeleted = false; });
    auto whole = loadDesign(bytes);
    ASSERT_EQ(whole->GetFileSettings(), &recordAt<CIsffSettings>(*whole, 2));
    KaStreamBufPtr stream = test::streamOf(std::string(bytes.data().begin(), bytes.data().end()));
    test::Design onDemand(static_cast<CIsffRecordsList*>(I_dgLibraryObject.LoadFileOnDemand(stream)));
    EXPECT_NE(onDemand->GetFileSettings(), nullptr);
    EXPECT_EQ(test::savedBytes(*onDemand), test::savedBytes(*whole));
}

// Releasing a record empties its place without shifting the others: afterwards index 1 answers
// null and index 3 still gives its record. A list with empty places cannot be saved.
TEST(DesignReader, ALoadOnDemandTakenInOrderAndReleasedGivesEveryRecordAsTheWholeLoad)
{
    // Long enough that the list hands back the file's bytes behind the records taken several times over.
    const DgnBytes bytes = largeDesignWithDamagedElements();
    test::TemporaryFolder folder;
    test::writeFile(
        folder.path() / "large.dgn",
        std::string_view(reinterpret_cast<const char*>(bytes.data().data()), bytes.data().size()));
    auto whole = loadDesign(bytes);
    test::Design taken(
        static_cast<CIsffRecordsList*>(I_dgLibraryObject.LoadFileOnDemand(folder.file("large.dgn"))));
    ASSERT_EQ(taken->size(), whole->size());
    const std::size_t last = whole->size() - 1;
    // Reading far ahead must not hand back the bytes of the records in between, which the loop
    // still has to take.
    EXPECT_EQ(summaryOf(taken->at(last)), summaryOf(whole->at(last))); // one far ahead first
    for (std::size_t i = 0; i < whole->size(); ++i) {
        I_dgRecHeader* record = taken->GetRecordAt(static_cast<unsigned>(i));
        ASSERT_NE(record, nullptr) << i;
        ASSERT_EQ(summaryOf(*record), summaryOf(whole->at(i))) << i;
        // Keeps indices 0, 3, 6 and so on, and lets go of the two after each.
        if (i % 3 != 0)
            taken->releaseAt(i);
    }
    EXPECT_FALSE(taken->hasPending());
    EXPECT_EQ(taken->GetRecordAt(1), nullptr);
    EXPECT_EQ(summaryOf(taken->at(3)), summaryOf(whole->at(3)));
    EXPECT_EQ(resultOf([&] { test::savedBytes(*taken); }), eInvalidInput); // released places
}

// A block that empties while being filled is started over from its beginning, so each run gets the
// address of the first. Otherwise 1000 rounds of 150 would use up 150,000 vertices and many
// blocks.
TEST(DesignReader, AVertexBlockThatEmptiesWhileItIsFilledIsFilledAgainWithZeroVertices)
{
    VertexArena arena;
    const VertexArena::Run first = arena.allocate(100);
    for (int i = 0; i < 100; ++i)
        first.vertices[i] = {1.0 + i, 2.0, 3.0};
    // From here `first.vertices` serves as an address to compare with, and its old contents are no
    // longer read.
    VertexArena::release(first.block);
    for (int round = 0; round < 1000; ++round) {
        // At 150 this run is longer than the first one of 100, so the check for zeros covers both
        // vertices written before and, in the first round, some beyond them.
        const VertexArena::Run run = arena.allocate(150);
        EXPECT_EQ(run.vertices, first.vertices);
        EXPECT_TRUE(std::all_of(run.vertices, run.vertices + 150, [](const HN_VERTEX& v) {
            return v.x == 0 && v.y == 0 && v.z == 0;
        })) << round;
        // Leaves values behind that the next round would find if the run were not cleared.
        std::fill(run.vertices, run.vertices + 150, HN_VERTEX{4, 5, 6});
        VertexArena::release(run.block);
    }
    EXPECT_EQ(arena.blockCount(), 1u);
}
