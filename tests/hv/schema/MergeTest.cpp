/*
 * Checks three-way merges of serialized objects: a first, a second and a base version go into
 * mergeObjectStreams, and the result is compared with what the first should look like after taking
 * in the second's additions. The earlier tests mostly start from database objects and restore the
 * merged stream into a separate target database, so they judge the fields of a live object. The
 * later ones compile a small schema, add it to the schema manager, write streams of that class
 * field by field and compare bytes. The order first, second, base matters throughout, because the
 * first wins wherever the sides disagree on a single value. A merge moves the read position of its
 * inputs, so a stream used for a second merge is rewound before it.
 */
#include "host/drawing/KaDbDictionary.h"
#include "host/root/KaRxDictionary.h"
#include "hv/schema/MergeObjectStreams.h"
#include "tests/hv/schema/SchemaFixture.h"

#include <algorithm>
#include <random>

using test::bytesOf;

namespace {

using Points = std::vector<double>;

// Every vertex has y 0, so the x values alone identify the vertices and xsOf can give the whole
// list back for comparison.
KaSmartPtr<KaDbPolyline> polylineWith(KaDbDatabase& db, const Points& xs)
{
    auto polyline = kaCreate<KaDbPolyline>();
    for (double x : xs)
        polyline->vertices.push_back({{x, 0}});
    // merged() asks the first object for its handle, so the objects are put in a database before
    // they are merged.
    db.addKaDbObject(polyline.get(), db.modelSpaceId());
    return polyline;
}

// The merged object, restored.
KaSmartPtr<KaDbObject> merged(KaDbObject& first, KaDbObject& second, KaDbObject& base, KaDbDatabase& target)
{
    auto a = kadbGetObjectDataStream(&first, nullptr), b = kadbGetObjectDataStream(&second, nullptr),
         c = kadbGetObjectDataStream(&base, nullptr);
    KaSmartPtr<KaStreamBuf> result = mergeObjectStreams(a.get(), b.get(), c.get(), nullptr, nullptr);
    // Checked ahead of the restore, so that a malformed result is reported as such and not only as
    // a wrong object. It is an EXPECT because a fatal gtest assertion needs a function returning
    // void.
    EXPECT_TRUE(walksWhole(*result, nullptr));
    // The restored object goes under the first's handle, but in the target database, where it
    // cannot collide with the three inputs.
    KaDbObjectId id = target.getKaDbObjectId(first.handle(), true);
    return restoreObjectFromHvStream(result.get(), nullptr, id, false, nullptr);
}

// The cast is unchecked: the caller must pass an object known to be a polyline.
Points xsOf(const KaDbObject& object)
{
    Points xs;
    for (const auto& vertex : static_cast<const KaDbPolyline&>(object).vertices)
        xs.push_back(vertex.point.x);
    return xs;
}

// The x values of the three inputs and of the polyline that their merge must give.
struct Case {
    Points first, second, base, expected;
};

} // namespace

TEST(Merge, ArraysKeepTheGrowthOfBothSides)
{
    // With lengths 3, 4 and 2, the first's 1 2 3 stay and the second adds what lies past the
    // base's two elements, 4 5. In the fifth row the first has shrunk below the base, so the
    // second's 3 is dropped. In the last row all lengths are equal: the first's 9 stands and the
    // second's 7 is lost, as elements in common are the first's.
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 4, 5}, {1, 2}, {1, 2, 3, 4, 5}},
        {{3}, {4}, {}, {3, 4}},
        {{1, 2, 3}, {1, 2}, {1, 2}, {1, 2, 3}},
        {{1, 2, 3}, {1}, {1, 2}, {1, 2, 3}},
        {{1}, {1, 2, 3}, {1, 2}, {1}},
        {{9, 2}, {1, 7}, {1, 2}, {9, 2}},
    };
    KaDbDatabase db;
    for (const Case& c : cases) {
        auto first = polylineWith(db, c.first), second = polylineWith(db, c.second),
             base = polylineWith(db, c.base);
        KaDbDatabase target(false);
        const auto result = merged(*first, *second, *base, target);
        // Fatal, because the next line dereferences the result.
        ASSERT_TRUE(result);
        // The message runs the three lengths together: the first row would print 342.
        EXPECT_EQ(xsOf(*result), c.expected) << c.first.size() << c.second.size() << c.base.size();
    }
}

TEST(Merge, AConditionOnlyTheSecondSkipsKeepsTheGrowthOfBothSides)
{
    // The base and the first file a thickness, the second drops its own to the default and so skips
    // the field: the first's thickness stands, and the vertices of both sides follow.
    struct Thick {
        // The base comes first here, unlike the order of the arguments to merged().
        double base, first, second;
    };
    KaDbDatabase db;
    // A thickness of 0 is the default that is left out of the stream. The three rows place it in
    // the second, the first and the base in turn, so that each side once lacks the field that the
    // others have.
    for (const Thick& t : {Thick{1, 2, 0}, Thick{1, 0, 2}, Thick{0, 2, 3}}) {
        auto first = polylineWith(db, {1, 2, 3}), second = polylineWith(db, {1, 2, 4}),
             base = polylineWith(db, {1, 2});
        // Set after the polylines are built but before merged() writes them to streams, which is
        // when the value is read.
        base->thickness = t.base, first->thickness = t.first, second->thickness = t.second;
        KaDbDatabase target(false);
        const auto result = merged(*first, *second, *base, target);
        ASSERT_TRUE(result);
        EXPECT_EQ(xsOf(*result), (Points{1, 2, 3, 4})) << t.base << t.first << t.second;
        // The first's thickness is expected even where it is the 0 of the second row, so a default
        // counts as a value and is not filled in from the second's 2.
        EXPECT_EQ(static_cast<const KaDbPolyline&>(*result).thickness, t.first);
    }
}

TEST(Merge, ADictionaryKeepsTheEntriesThatBothSidesAdded)
{
    // Its entries stand in a condition on how it owns them, behind their count.
    KaDbDatabase db;
    // Both kinds of ownership are run, so that the entries are merged under either value of the
    // condition.
    for (const bool hard : {false, true}) {
        auto make = [&](std::initializer_list<const wchar_t*> names) {
            auto dictionary = kaCreate<KaDbDictionary>();
            // All entries point at model space, so only their names tell the sides apart.
            dictionary->setHardOwner(hard);
            for (const wchar_t* name : names)
                dictionary->setAt(name, db.modelSpaceId());
            db.addKaDbObject(dictionary.get(), db.namedObjectsDictionaryId());
            return dictionary;
        };
        auto first = make({L"a", L"b"}), second = make({L"a", L"c"}), base = make({L"a"});
        KaDbDatabase target(false);
        const auto result = merged(*first, *second, *base, target);
        ASSERT_TRUE(result);
        std::vector<KaString> names;
        for (const auto& entry : static_cast<const KaDbDictionary&>(*result).entries())
            names.push_back(entry.name);
        // The base has one entry and each side two, so the merged count is 2 + 2 - 1 = 3: the
        // shared a once, then b from the first and c from the second.
        EXPECT_EQ(names, (std::vector<KaString>{L"a", L"b", L"c"})) << hard;
    }
}

TEST(Merge, AnArrayBeforeOtherFieldsGrowsToo)
{
    KaDbDatabase db;
    auto make = [&](std::initializer_list<KaDbObjectId> reactors) {
        auto line = kaCreate<KaDbLine>();
        db.addKaDbObject(line.get(), db.modelSpaceId());
        for (const KaDbObjectId& id : reactors)
            line->addPersistentReactor(id);
        // The start point records how many reactors the line was given: 0 in the base, 1 in the
        // first, 2 in the second. It shows later which side the field came from.
        line->startPoint = {double(reactors.size()), 0, 0};
        return line;
    };
    const KaDbObjectId a = db.modelSpaceId(), b = db.layerTableId(), c = db.namedObjectsDictionaryId();
    auto base = make({}), first = make({a}), second = make({b, c});
    KaDbDatabase target(false);
    const auto result = merged(*first, *second, *base, target);
    ASSERT_TRUE(result);
    std::vector<std::uint64_t> handles;
    // Handles are compared and not ids, since the result stands in another database than a, b and
    // c.
    for (const KaDbObjectId& id : result->reactors())
        handles.push_back(id.getHandle().value());
    // The base has no reactors, so all of both sides' count as new: the first's a, then the
    // second's b and c.
    EXPECT_EQ(handles, (std::vector<std::uint64_t>{a.getHandle().value(), b.getHandle().value(),
                                                   c.getHandle().value()}));
    // The value 1 is the first's. A walk that lost its place after the longer reactor list would
    // read something else here.
    EXPECT_EQ(static_cast<KaDbLine&>(*result).startPoint.x, 1.0);
}

TEST(Merge, TheExtendedDataAreTheFirsts)
{
    KaDbDatabase db;
    auto first = polylineWith(db, {1}), second = polylineWith(db, {1}), base = polylineWith(db, {1});
    // The base has no extended data. If they merged like an array, the result would hold 1 + 2 - 0
    // = 3 items; exactly the first's one is expected.
    first->setXData({{db.regAppTableId(), KaBinaryData{1}}});
    second->setXData({{db.regAppTableId(), KaBinaryData{2, 2}}, {db.regAppTableId(), KaBinaryData{3}}});
    KaDbDatabase target(false);
    const auto result = merged(*first, *second, *base, target);
    ASSERT_TRUE(result);
    // Fatal, because the next line indexes the first item.
    ASSERT_EQ(result->xData().size(), 1u);
    EXPECT_EQ(result->xData()[0].bytes, KaBinaryData{1});
}

TEST(Merge, StreamsThatCannotBeMergedGiveTheFirst)
{
    KaDbDatabase db;
    auto line = kaCreate<KaDbLine>();
    db.addKaDbObject(line.get(), db.modelSpaceId());
    auto polyline = polylineWith(db, {1});
    auto solid = kaCreate<KaDb3dSolid>();
    db.addKaDbObject(solid.get(), db.modelSpaceId());
    // The first pair differs in class. The second puts the same solid on all three sides, so there
    // it is not a difference between the sides that makes the merge give the first.
    for (auto [first, other] :
         {std::pair<KaDbObject*, KaDbObject*>{line.get(), polyline.get()}, {solid.get(), solid.get()}}) {
        auto a = kadbGetObjectDataStream(first, nullptr), b = kadbGetObjectDataStream(other, nullptr),
             c = kadbGetObjectDataStream(other, nullptr);
        // The result is compared with the stream a itself and not by its bytes: the merge must
        // hand back its first input, not an equal copy.
        EXPECT_EQ(mergeObjectStreams(a.get(), b.get(), c.get(), nullptr, nullptr), a);
    }
}

TEST(Merge, ALengthGrowsInItsOwnWidthOrKeepsTheFirsts)
{
    const auto schemes = kaCast<SchemaManagerImpl>(karxServiceDictionary()->getAt(L"KARX_SCHEMA_MANAGER"));
    schemes->addScheme(test::compile(test::schema(
        "<xs:complexType name='ByteCounted'><xs:element name='N' type='xs:unsignedByte' "
        "bsg:isArrayLength='1'/>"
        "<bsg:array name='N'><xs:element name='V' type='xs:unsignedByte'/></bsg:array></xs:complexType>")));
    // A length, then runs of element values.
    auto streamOf = [](std::initializer_list<std::pair<int, std::uint8_t>> runs) {
        // The length is the sum of the runs, so a stream cannot disagree with its own count as
        // long as the sum stays within 255, the most that one byte holds.
        int length = 0;
        for (const auto& run : runs)
            length += run.first;
        return test::streamWith("ByteCounted", [&](KaHskFiler& filer) {
            filer.wrUInt8(std::uint8_t(length));
            for (const auto& [count, value] : runs)
                for (int i = 0; i < count; ++i)
                    filer.wrUInt8(value);
        });
    };
    const auto base = streamOf({{1, 0xC}}), first = streamOf({{200, 0xA}});
    // 200 + 56 - 1 fits in a byte: the first's elements, then the second's new ones.
    const auto grown =
        mergeObjectStreams(first.get(), streamOf({{56, 0xB}}).get(), base.get(), nullptr, nullptr);
    // The second's 56 elements include one that the base also has, so 55 are new, and 200 + 55 =
    // 255 is the largest length the byte can hold.
    EXPECT_EQ(bytesOf(*grown), bytesOf(*streamOf({{200, 0xA}, {55, 0xB}})));
    // 200 + 57 - 1 would wrap to 0. A merge reads its inputs from where they stand.
    first->rewind();
    base->rewind();
    const auto wrapped =
        mergeObjectStreams(first.get(), streamOf({{57, 0xB}}).get(), base.get(), nullptr, nullptr);
    // One element more would make 256, so nothing of the second is taken and the first's 200
    // elements stand with their old length.
    EXPECT_EQ(bytesOf(*wrapped), bytesOf(*first));
}

TEST(Merge, ArraysOfArraysKeepTheGrowthOfBothSidesAtEachLevel)
{
    // Rows of values, with a field after them or at the end of the class.
    const auto schemes = kaCast<SchemaManagerImpl>(karxServiceDictionary()->getAt(L"KARX_SCHEMA_MANAGER"));
    // The same two nested arrays serve both classes. In one a field follows them, in the other the
    // stream ends with the inner array, so that leaving the last row is also leaving the class.
    const std::string rows = "<xs:element name='N' type='xs:int' bsg:isArrayLength='1'/><bsg:array name='N'>"
                             "<xs:element name='M' type='xs:int' bsg:isArrayLength='1'/><bsg:array name='M'>"
                             "<xs:element name='V' type='xs:int'/></bsg:array></bsg:array>";
    schemes->addScheme(test::compile(test::schema(
        "<xs:complexType name='Rows'>" + rows + "<xs:element name='Z' type='xs:int'/></xs:complexType>" +
        "<xs:complexType name='LastRows'>" + rows + "</xs:complexType>")));
    using Rows = std::vector<std::vector<int>>;
    // A z of 0 writes no trailing field, which is what a LastRows stream needs. For Rows, z must
    // not be 0 or the stream would lack its Z.
    auto streamOf = [](const char* name, const Rows& rows, int z) {
        return test::streamWith(name, [&](KaHskFiler& filer) {
            filer.wrInt32(std::int32_t(rows.size()));
            for (const auto& row : rows) {
                filer.wrInt32(std::int32_t(row.size()));
                for (int v : row)
                    filer.wrInt32(v);
            }
            if (z)
                filer.wrInt32(z);
        });
    };
    struct Rowed {
        Rows first, second, base, expected;
    };
    // The array rule holds for the rows and again inside each row they share. In the third row of
    // this table the shared {1} gains the second's 6, then come the first's {2} and the second's
    // {3}. In the fourth the number of rows is the same everywhere and only the inner lists grow,
    // to 1 5 6. In the fifth the first dropped a row, so the second's {3}, which only edits that
    // row, goes too.
    const Rowed cases[] = {
        {{{1}, {2}}, {{1}, {3}}, {{1}}, {{1}, {2}, {3}}},
        {{{1, 5}, {2}}, {{1}, {3}}, {{1}}, {{1, 5}, {2}, {3}}},
        {{{1}, {2}}, {{1, 6}, {3}}, {{1}}, {{1, 6}, {2}, {3}}},
        {{{1, 5}}, {{1, 6}}, {{1}}, {{1, 5, 6}}},
        {{{1}}, {{1}, {3}}, {{1}, {2}}, {{1}}},
        // The second shortens its last row, and so ends before the others.
        {{{1}, {2}}, {{1, 7}, {}}, {{1}, {2}}, {{1, 7}, {2}}},
    };
    for (const char* name : {"Rows", "LastRows"}) {
        // As a number this is 1 or 0, so the sides get a Z of 1, 2 and 3 under Rows and none under
        // LastRows. The expected stream carries the first's 1.
        const bool z = name == std::string("Rows");
        for (const Rowed& c : cases) {
            const auto first = streamOf(name, c.first, z), second = streamOf(name, c.second, 2 * z),
                       base = streamOf(name, c.base, 3 * z);
            const auto result = mergeObjectStreams(first.get(), second.get(), base.get(), nullptr, nullptr);
            EXPECT_EQ(bytesOf(*result), bytesOf(*streamOf(name, c.expected, z))) << name << c.expected.size();
        }
    }
}

namespace {

// An element of an array: a flag, the values that it selects, and a value after them.
struct Element {
    // The flag decides what is written: x and values only under 1, y only under 2, neither under
    // 0. The field w is always written.
    int flag = 0, x = 0, y = 0, w = 0;
    std::vector<int> values;
};

// What a merge must give, told apart from the walk: the common elements merged, then the first's new
// ones, then the second's where the length grew on both sides.
template <class T, class Merge>
std::vector<T> expectedMerge(const std::vector<T>& first, const std::vector<T>& second,
                             const std::vector<T>& base, Merge each)
{
    // Only positions that all three sides have are merged element by element.
    const std::size_t common = std::min({first.size(), second.size(), base.size()});
    std::vector<T> result;
    for (std::size_t i = 0; i < common; ++i)
        result.push_back(each(first[i], second[i], base[i]));
    // This starts at common and not at the base's length, so a second that shrank takes nothing
    // from the first. With lengths 3, 1 and 2, common is 1 and the first's elements 1 and 2 are
    // still kept.
    result.insert(result.end(), first.begin() + std::ptrdiff_t(common), first.end());
    // A first as long as the base is enough for the second's growth to be kept; a shorter first
    // drops it. With lengths 2, 3 and 2 the second's element 2 is appended, with 1, 3 and 2 it is
    // not.
    if (first.size() >= base.size() && second.size() > base.size())
        result.insert(result.end(), second.begin() + std::ptrdiff_t(base.size()), second.end());
    return result;
}

// An element is the first's, but for the values of a flag that all three share.
Element expectedElement(const Element& first, const Element& second, const Element& base)
{
    // Starting from a copy of the first settles flag, x, y and w, whatever the second did to them.
    Element merged = first;
    // Only flag 1 has a list to merge. If any side has another flag, its list is not in the
    // stream, and the first's list stands unmerged.
    if (first.flag == 1 && second.flag == 1 && base.flag == 1)
        merged.values = expectedMerge(first.values, second.values, base.values,
                                      [](int value, int, int) { return value; });
    return merged;
}

} // namespace

// Runs random edits through the merge and compares the bytes with expectedMerge, which works on
// plain vectors and knows nothing of streams or schemas.
TEST(Merge, EditsOfElementsUnderConditionsMergeAsOnEachSideApart)
{
    const auto schemes = kaCast<SchemaManagerImpl>(karxServiceDictionary()->getAt(L"KARX_SCHEMA_MANAGER"));
    const std::string elements =
        "<xs:element name='N' type='xs:int' bsg:isArrayLength='1'/><bsg:array name='N'>"
        "<xs:element name='F' type='xs:int' bsg:isCondition='1'/>"
        "<bsg:condition name='F' bsg:conditionValue='1'><xs:element name='X' type='xs:int'/>"
        "<xs:element name='M' type='xs:int' bsg:isArrayLength='1'/><bsg:array name='M'>"
        "<xs:element name='V' type='xs:int'/></bsg:array></bsg:condition>"
        "<bsg:condition name='F' bsg:conditionValue='2'><xs:element name='Y' type='xs:int'/></bsg:condition>"
        "<xs:element name='W' type='xs:int'/></bsg:array>";
    schemes->addScheme(
        test::compile(test::schema("<xs:complexType name='Flagged'>" + elements +
                                   "<xs:element name='Z' type='xs:int'/></xs:complexType>" +
                                   "<xs:complexType name='LastFlagged'>" + elements + "</xs:complexType>")));
    auto streamOf = [](const char* name, const std::vector<Element>& array, int z) {
        return test::streamWith(name, [&](KaHskFiler& filer) {
            filer.wrInt32(std::int32_t(array.size()));
            for (const Element& e : array) {
                filer.wrInt32(e.flag);
                if (e.flag == 1) {
                    filer.wrInt32(e.x);
                    filer.wrInt32(std::int32_t(e.values.size()));
                    for (int v : e.values)
                        filer.wrInt32(v);
                }
                if (e.flag == 2)
                    filer.wrInt32(e.y);
                filer.wrInt32(e.w);
            }
            if (z)
                filer.wrInt32(z);
        });
    };
    // The seed is fixed and the numbers are reduced with %, not with a standard distribution,
    // whose results may differ between libraries. A failing case number therefore means the same
    // case on every run.
    std::mt19937 random(11);
    auto pick = [&](unsigned n) { return int(random() % n); };
    // Each side's values carry its own hundreds, so that a value taken from the wrong side shows.
    auto element = [&](int side) {
        Element e;
        // Flags run from 0 to 2, so a third of the values select neither condition.
        e.flag = pick(3);
        // For side 1, x lies in 100 to 108, y in 110 to 118 and w in 120 to 128, and list values
        // are 130. The ranges do not overlap, so a value also shows which field it was written
        // for.
        e.x = e.flag == 1 ? side * 100 + pick(9) : 0;
        e.y = e.flag == 2 ? side * 100 + 10 + pick(9) : 0;
        e.w = side * 100 + 20 + pick(9);
        if (e.flag == 1)
            e.values.resize(std::size_t(pick(3)), side * 100 + 30);
        return e;
    };
    // Stops at the first failing case, which would otherwise be buried under reports from the
    // rest.
    for (int n = 0; n < 2000 && !testing::Test::HasFailure(); ++n) {
        std::vector<Element> base(std::size_t(pick(3)));
        // The base counts as side 3, so its values are in the three hundreds.
        for (Element& e : base)
            e = element(3);
        // A side grows, shrinks, replaces or edits the base's elements.
        auto edit = [&](int side) {
            // Each side starts from the same base, so elements that it leaves alone are equal to
            // the base's.
            std::vector<Element> array = base;
            if (pick(2)) {
                // From 0 to 3 elements, against at most 2 in the base, so a side can grow, shrink
                // or become empty.
                const std::size_t size = std::size_t(pick(4));
                while (array.size() < size)
                    array.push_back(element(side));
                // After the loop the array has at least this size, so the resize only ever cuts.
                array.resize(size);
            }
            for (Element& e : array) {
                // A new element may bring another flag, which puts the sides under different
                // conditions at the same position.
                if (pick(4) == 0)
                    e = element(side);
                // Elements that remain keep their old values; only added ones get the side's 40,
                // so a list can mix the base's values with the side's.
                if (e.flag == 1 && pick(2))
                    e.values.resize(std::size_t(pick(4)), side * 100 + 40);
                if (pick(3) == 0)
                    e.w = side * 100 + 50;
            }
            return array;
        };
        const std::vector<Element> first = edit(1), second = edit(2);
        const std::vector<Element> expected = expectedMerge(first, second, base, expectedElement);
        for (const char* name : {"Flagged", "LastFlagged"}) {
            // 1 or 0, giving the sides a Z of 1, 2 and 3 or none at all, as the class requires.
            const int z = name == std::string("Flagged");
            const auto result =
                mergeObjectStreams(streamOf(name, first, z).get(), streamOf(name, second, 2 * z).get(),
                                   streamOf(name, base, 3 * z).get(), nullptr, nullptr);
            EXPECT_EQ(bytesOf(*result), bytesOf(*streamOf(name, expected, z))) << name << " case " << n;
        }
    }
}

namespace {

// A kind, and under any kind but 0 a list whose values mean what the kind says, then a last value: the
// streams of that class by kind, list and last value.
auto kindedStreams()
{
    // Initialised on the first call only, so the class is added to the schema manager once
    // although several tests ask for its streams.
    static const bool registered = [] {
        const auto schemes =
            kaCast<SchemaManagerImpl>(karxServiceDictionary()->getAt(L"KARX_SCHEMA_MANAGER"));
        schemes->addScheme(test::compile(test::schema(
            "<xs:complexType name='Kinded'><xs:element name='K' type='xs:int' bsg:isCondition='1'/>"
            "<bsg:condition name='K' bsg:conditionValue='!0'>"
            "<xs:element name='N' type='xs:int' bsg:isArrayLength='1'/><bsg:array name='N'>"
            "<xs:element name='V' type='xs:int'/></bsg:array></bsg:condition>"
            "<xs:element name='Z' type='xs:int'/></xs:complexType>")));
        return true;
    }();
    (void)registered;
    // The lambda captures nothing, so it can outlive this function. With kind 0 it leaves out the
    // length as well as the values, as both stand inside the condition.
    return [](int kind, const std::vector<int>& values, int z) {
        return test::streamWith("Kinded", [&](KaHskFiler& filer) {
            filer.wrInt32(kind);
            if (kind != 0) {
                filer.wrInt32(std::int32_t(values.size()));
                for (int v : values)
                    filer.wrInt32(v);
            }
            filer.wrInt32(z);
        });
    };
}

} // namespace

TEST(Merge, AConditionEnteredUnderAnotherValueKeepsTheFirstsLevel)
{
    const auto streamOf = kindedStreams();
    // The first changed the kind: its list stands alone, the second's growth under the old kind is
    // dropped. Under one kind, both sides' growth is kept.
    const auto base = streamOf(1, {10}, 3);
    const auto changed = mergeObjectStreams(streamOf(2, {10, 20}, 1).get(), streamOf(1, {10, 30}, 2).get(),
                                            base.get(), nullptr, nullptr);
    // Merged as arrays, the lists would give 10 20 30. The kinds 2, 1 and 1 differ, so the result
    // is the first's stream unchanged.
    EXPECT_EQ(bytesOf(*changed), bytesOf(*streamOf(2, {10, 20}, 1)));
    // Only the base is shared by the two merges; the other streams are built anew for each.
    base->rewind();
    const auto same = mergeObjectStreams(streamOf(1, {10, 20}, 1).get(), streamOf(1, {10, 30}, 2).get(),
                                         base.get(), nullptr, nullptr);
    EXPECT_EQ(bytesOf(*same), bytesOf(*streamOf(1, {10, 20, 30}, 1)));
}

TEST(Merge, AConditionEnteredUnderAnotherValueOnAnySideIsTheFirsts)
{
    const auto streamOf = kindedStreams();
    // Kinds of the first, the second and the base: the second's or the base's kind differing is enough.
    for (const auto& [first, second, base] : {std::array{1, 2, 1}, {2, 2, 1}, {2, 3, 1}}) {
        // In the first row only the second's kind differs, in the second row only the base's, and
        // in the third all three do. Every row has growth on both sides that would show if the
        // lists were merged after all.
        const auto result =
            mergeObjectStreams(streamOf(first, {10, 20}, 1).get(), streamOf(second, {10, 30}, 2).get(),
                               streamOf(base, {10}, 3).get(), nullptr, nullptr);
        EXPECT_EQ(bytesOf(*result), bytesOf(*streamOf(first, {10, 20}, 1))) << first << second << base;
    }
}

TEST(Merge, AListEndingIntoAConditionIsNotCutShort)
{
    // The walks leave a list into a condition: a side whose list is longer stands at the same depth in
    // the list while the base is in the condition. No element that the merged length counts may be lost.
    const auto schemes = kaCast<SchemaManagerImpl>(karxServiceDictionary()->getAt(L"KARX_SCHEMA_MANAGER"));
    schemes->addScheme(test::compile(test::schema(
        "<xs:complexType name='ListThenKinded'><xs:element name='K' type='xs:int' bsg:isCondition='1'/>"
        "<xs:element name='N' type='xs:int' bsg:isArrayLength='1'/><bsg:array name='N'>"
        "<xs:element name='V' type='xs:int'/></bsg:array>"
        "<bsg:condition name='K' bsg:conditionValue='!0'><xs:element name='W' type='xs:int'/></bsg:condition>"
        "<xs:element name='M' type='xs:int' bsg:isArrayLength='1'/><bsg:array name='M'>"
        "<xs:element name='U' type='xs:int'/></bsg:array></xs:complexType>")));
    // The trailing list of one zero takes up a short stream's missing value, so the walk of the result
    // alone does not show a lost element.
    auto streamOf = [](const std::vector<int>& values, int w) {
        return test::streamWith("ListThenKinded", [&](KaHskFiler& filer) {
            // The kind is 1, so the condition holds on every side and W is always present.
            filer.wrInt32(1);
            filer.wrInt32(std::int32_t(values.size()));
            for (int v : values)
                filer.wrInt32(v);
            filer.wrInt32(w);
            // For the values 10 20 and a w of 6, the stream reads 1, 2, 10, 20, 6, 1, 0.
            filer.wrInt32(1);
            filer.wrInt32(0);
        });
    };
    // These walks cannot be brought into step: the first stands.
    for (const auto& [first, second] :
         {std::pair{std::vector{10, 20}, std::vector{10, 30}}, {{10}, {10, 30}}}) {
        const auto result = mergeObjectStreams(streamOf(first, 6).get(), streamOf(second, 7).get(),
                                               streamOf({10}, 5).get(), nullptr, nullptr);
        // In the first pair both sides grew, in the second only the second did. By the array rule
        // these would give 10 20 30 and 10 30, but here the first's own list is expected, with its
        // W of 6.
        EXPECT_EQ(bytesOf(*result), bytesOf(*streamOf(first, 6))) << first.size() << second.size();
    }
}
