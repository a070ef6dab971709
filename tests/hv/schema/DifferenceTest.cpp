/*
 * Makes records of the difference between two object streams and checks that a record applied to
 * its base gives back the exact bytes of the target. Records come either from calculateDiff,
 * through differenceOf with the digests of both streams, or directly from changesCalculation over
 * two filers that initHvFiler has opened. The streams are filed from database objects before and
 * after an edit, or written by hand for schemes of the test's own, which RecordMaker keeps
 * together with its calculator. A null record is a valid answer for some pairs, so the tests check
 * for it before they restore.
 */
#include "hv/schema/HvObjectChangesCalculation.h"
#include "hv/schema/SchemaManagerImpl.h"
#include "tests/hv/schema/SchemaFixture.h"
#include "tests/support/Errors.h"

#include <cmath>
#include <functional>
#include <limits>
#include <random>

using test::bytesOf;

namespace {

// Files the object as it stands at the call. Tests call it once before and once after editing the
// same object to get base and target.
KaSmartPtr<KaStreamBuf> streamOf(KaDbObject& object)
{
    return kadbGetObjectDataStream(&object, nullptr);
}

KaHvDigest digestOf(KaStreamBuf& stream)
{
    return computeDigest(bytesOf(stream));
}

// The record of target against base, and the blob that it rebuilds from base.
std::vector<std::uint8_t> rebuild(KaStreamBuf& base, KaSmartPtr<KaStreamBuf> record)
{
    // No schema manager is set on this calculator. Records made with a test's own schemes are
    // therefore restored by the calculator that made them, not by this function.
    HvObjectChangesCalculation calculator;
    return bytesOf(*calculator.restoreObjectFromHvDiff(&base, record, nullptr, KaHvDiffData::kObjectData));
}

// Both streams are rewound first, because earlier reads may have left them at any position. The
// result is null where no record is made.
KaSmartPtr<KaStreamBuf> differenceOf(KaStreamBuf& target, KaStreamBuf& base)
{
    target.rewind();
    base.rewind();
    return calculateDiff(&target, &base, digestOf(target), digestOf(base), true);
}

} // namespace

// One coordinate of one vertex in a thousand changes, so the record must stay below a tenth of the
// target's size.
TEST(Differences, OneMovedVertexOfALongPolylineIsSmall)
{
    KaDbDatabase db;
    auto polyline = test::polylineOf(db, 1000);
    const auto base = streamOf(*polyline);
    polyline->vertices[500].point.x += 0.25;
    const auto target = streamOf(*polyline);
    const auto record = differenceOf(*target, *base);
    ASSERT_TRUE(record);
    EXPECT_LT(record->length(), target->length() / 10);
    const std::vector<std::uint8_t> bytes = bytesOf(*record);
    const KaHvDigest digest = digestOf(*base);
    // One byte precedes the digest in the record. The digest is that of the base, the stream the
    // record has to be applied to, and not that of the target.
    EXPECT_TRUE(std::equal(digest.bytes.begin(), digest.bytes.end(), bytes.begin() + 1));
    EXPECT_EQ(rebuild(*base, record), bytesOf(*target));
}

TEST(Differences, EqualStreamsGiveARecordOfTheHeaderOnly)
{
    KaDbDatabase db;
    auto polyline = test::polylineOf(db, 50);
    const auto stream = streamOf(*polyline);
    HvObjectChangesCalculation calculator;
    KaCalcDiffFiler baseFiler, targetFiler;
    KaBinaryData baseBuffer, targetBuffer;
    const KaAnsiString name = initHvFiler(baseFiler, baseBuffer, stream.get(), nullptr, false);
    // Both filers read the same stream. The first has moved its position, so without the rewind
    // the second would not start at the beginning.
    stream->rewind();
    initHvFiler(targetFiler, targetBuffer, stream.get(), nullptr, false);
    auto record =
        calculator.changesCalculation(baseFiler, targetFiler, {}, name, nullptr, KaHvDiffData::kObjectData);
    // Equal input still gives a record here, not null.
    ASSERT_TRUE(record);
    // Kind, digest and split value, the class name's length and bytes and the flag, the parts' framing.
    EXPECT_LE(record->length(), 29u + 2 + name.size() + 1 + 4 + 1);
    EXPECT_EQ(rebuild(*stream, record), bytesOf(*stream));
}

// The first pair differs in class. The second is one solid before and after its modeler data grows
// to 400 bytes; there the class is the same, and still no record is made.
TEST(Differences, ObjectsOfOtherClassesOrFiledWithoutUndoGiveNone)
{
    KaDbDatabase db;
    auto line = kaCreate<KaDbLine>();
    db.addKaDbObject(line.get(), db.modelSpaceId());
    auto solid = kaCreate<KaDb3dSolid>();
    db.addKaDbObject(solid.get(), db.modelSpaceId());
    const auto lineStream = streamOf(*line);
    const auto solidStream = streamOf(*solid);
    EXPECT_FALSE(differenceOf(*lineStream, *solidStream));
    solid->modelerData = KaBinaryData(std::vector<std::uint8_t>(400, 3));
    const auto solidChanged = streamOf(*solid);
    EXPECT_FALSE(differenceOf(*solidChanged, *solidStream));
}

// Every difference made is null or rebuilds the exact bytes, whatever the edit.
TEST(Differences, RandomEditsRebuildExactlyOrGiveNone)
{
    // The fixed seed makes the edits repeat from run to run, so the round number in a failure
    // message is enough to find them again.
    std::mt19937 random(12);
    // These values are easily lost in a comparison of numbers: NaN is unequal to itself, -0.0
    // equals 0.0, and 5e-17 disappears within a small tolerance. The rebuilt bytes must still be
    // exact.
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(), -0.0, 0.0, 1e-300, 5e-17,
                               std::numeric_limits<double>::infinity()};
    KaDbDatabase db;
    int made = 0;
    for (int round = 0; round < 200; ++round) {
        auto polyline = test::polylineOf(db, 1 + random() % 40);
        polyline->setXData(
            {{db.regAppTableId(), KaBinaryData(std::vector<std::uint8_t>(random() % 300, 5))}});
        const auto base = streamOf(*polyline);
        // The limit is drawn again at each check. The first edit is certain, since the limit is at
        // least 1, and there are at most four.
        for (int edit = 0; edit < 1 + int(random() % 4); ++edit) {
            auto& vertices = polyline->vertices;
            switch (random() % 6) {
            case 0:
                vertices[random() % vertices.size()].bulge = specials[random() % std::size(specials)];
                break;
            // At least one vertex remains, which the other cases rely on when they take a random
            // number modulo the size.
            case 1: vertices.resize(1 + random() % 60); break;
            case 2: polyline->thickness = specials[random() % std::size(specials)]; break;
            case 3: {
                std::vector<std::uint8_t> bytes(random() % 300, 5);
                // About two thirds of the bytes keep the 5 of the base, so the binary value
                // changes in scattered places and often in length too.
                for (auto& byte : bytes)
                    byte = std::uint8_t(random() % 3 ? 5 : random());
                polyline->setXData({{db.regAppTableId(), KaBinaryData(bytes)}});
                break;
            }
            case 4: polyline->elevation = std::ldexp(1.0, int(random() % 60) - 30); break;
            // With y at 0 this gives 1e-17; with y at 1 the sum rounds back to 1 and the edit
            // changes nothing.
            default: vertices[random() % vertices.size()].point.y += 1e-17;
            }
        }
        const auto target = streamOf(*polyline);
        const auto record = differenceOf(*target, *base);
        if (!record)
            continue;
        ++made;
        EXPECT_EQ(rebuild(*base, record), bytesOf(*target)) << round;
    }
    // The loop passes over rounds without a record, so without this check it would also succeed if
    // none were ever made.
    EXPECT_GT(made, 20);
}

TEST(Differences, BinaryValuesRecordOnlyTheirEdits)
{
    KaDbDatabase db;
    auto line = kaCreate<KaDbLine>();
    db.addKaDbObject(line.get(), db.modelSpaceId());
    const std::vector<std::uint8_t> bytes(5000, 9);
    // The three targets are an edit in the middle at the same length, three bytes appended, and
    // the last thousand cut off. Each record must stay under 200 bytes although the value has
    // thousands.
    std::vector<std::uint8_t> middle = bytes, longer = bytes, shorter(bytes.begin(), bytes.begin() + 4000);
    middle[2500] = 1;
    longer.insert(longer.end(), {1, 2, 3});
    for (const auto& target : {middle, longer, shorter}) {
        // The previous turn left its target in the object, so the base value has to be set again.
        line->setXData({{db.regAppTableId(), KaBinaryData(bytes)}});
        const auto base = streamOf(*line);
        line->setXData({{db.regAppTableId(), KaBinaryData(target)}});
        const auto changed = streamOf(*line);
        const auto record = differenceOf(*changed, *base);
        ASSERT_TRUE(record) << target.size();
        EXPECT_LT(record->length(), 200u);
        EXPECT_EQ(rebuild(*base, record), bytesOf(*changed));
    }
}

namespace {

using Pairs = std::vector<std::pair<double, double>>;

// A polyline whose pairs are stored each against the previous pair, the first against zeros.
KaSmartPtr<KaStreamBuf> pairedStream(const Pairs& pairs)
{
    return test::streamWith("AcDbPolyline", [&](KaHskFiler& filer) {
        filer.wrInt32(std::int32_t(pairs.size()));
        // For the pairs {1, 2}, {3, 4}, {3, 9} the x values are filed as 1 against 0, 3 against 1
        // and 3 against 3. A reader must keep the same running pair, or it would take the wrong
        // defaults.
        std::pair<double, double> last{0.0, 0.0};
        for (const auto& pair : pairs) {
            filer.wrDoubleWithDefault(pair.first, last.first);
            filer.wrDoubleWithDefault(pair.second, last.second);
            last = pair;
        }
    });
}

} // namespace

// Changing the second pair to {5, 4} also changes how the untouched third one is filed, from 3
// against 3 to 3 against 5. Restoring must therefore file the values behind an edit anew. The
// second target equals the base and must still give a record.
TEST(Differences, PolylinePairsStoredAgainstTheirPredecessorsRebuild)
{
    auto schemes = kaCreate<SchemaManagerImpl>();
    schemes->addScheme(test::compile(test::schema(
        std::string(test::kExtendedData) +
        "<xs:complexType name='AcDbPolyline'><xs:element name='n' type='xs:int' bsg:isArrayLength='1'/>"
        "<bsg:array name='n'><xs:element name='x' type='KaDoubleWithDefault'/>"
        "<xs:element name='y' type='KaDoubleWithDefault'/></bsg:array></xs:complexType>")));
    HvObjectChangesCalculation calculator;
    // The manager holds a reduced AcDbPolyline that matches the hand-written streams. The same
    // calculator makes and restores the record, so both steps follow this layout.
    calculator.setSchemaManager(schemes);
    const Pairs base = {{1, 2}, {3, 4}, {3, 9}};
    for (const Pairs& target : {Pairs{{1, 2}, {5, 4}, {3, 9}}, base}) {
        const auto baseStream = pairedStream(base), targetStream = pairedStream(target);
        KaCalcDiffFiler baseFiler, targetFiler;
        KaBinaryData baseBuffer, targetBuffer;
        const KaAnsiString name = initHvFiler(baseFiler, baseBuffer, baseStream.get(), nullptr, false);
        initHvFiler(targetFiler, targetBuffer, targetStream.get(), nullptr, false);
        auto record = calculator.changesCalculation(baseFiler, targetFiler, {}, name, nullptr,
                                                    KaHvDiffData::kObjectData);
        ASSERT_TRUE(record);
        const auto rebuilt =
            calculator.restoreObjectFromHvDiff(baseStream.get(), record, nullptr, KaHvDiffData::kObjectData);
        EXPECT_EQ(bytesOf(*rebuilt), bytesOf(*targetStream));
    }
}

namespace {

// A calculator over the scheme of `classes`, after the extended data of the base scheme.
struct RecordMaker {
    explicit RecordMaker(const std::string& classes)
    {
        schemes->addScheme(test::compile(test::schema(std::string(test::kExtendedData) + classes)));
        calculator.setSchemaManager(schemes);
    }

    // Rewinds both streams, so a caller can use them again after other reads. Unlike differenceOf,
    // it goes straight to changesCalculation and needs no digests.
    KaSmartPtr<KaStreamBuf> record(KaStreamBuf& target, KaStreamBuf& base)
    {
        KaCalcDiffFiler baseFiler, targetFiler;
        KaBinaryData baseBuffer, targetBuffer;
        target.rewind();
        base.rewind();
        const KaAnsiString name = initHvFiler(baseFiler, baseBuffer, &base, nullptr, false);
        initHvFiler(targetFiler, targetBuffer, &target, nullptr, false);
        return calculator.changesCalculation(baseFiler, targetFiler, {}, name, nullptr,
                                             KaHvDiffData::kObjectData);
    }

    KaSmartPtr<KaStreamBuf> restore(KaStreamBuf& base, KaSmartPtr<KaStreamBuf> record)
    {
        return calculator.restoreObjectFromHvDiff(&base, record, nullptr, KaHvDiffData::kObjectData);
    }

    // Both members are initialised before the constructor's body runs, which fills the manager and
    // then hands it to the calculator.
    KaSmartPtr<SchemaManagerImpl> schemes = kaCreate<SchemaManagerImpl>();
    HvObjectChangesCalculation calculator;
};

KaSmartPtr<KaStreamBuf> intsOf(const char* name, std::vector<std::int32_t> values)
{
    return test::streamWith(name, [&](KaHskFiler& f) {
        for (std::int32_t value : values)
            f.wrInt32(value);
    });
}

} // namespace

// The streams hold two inner arrays of three elements, and only the last element of the second
// changes, from 6 to 60. Its inner index also exists in the first array, so an entry matched by
// that index alone would turn the 3 there into 60 as well.
TEST(Differences, AnEntryInAnArrayOfArraysAppliesWhereEveryIndexMatches)
{
    RecordMaker maker(
        "<xs:complexType name='Nested'><xs:element name='n' type='xs:int' bsg:isArrayLength='1'/>"
        "<bsg:array name='n'><xs:element name='m' type='xs:int' bsg:isArrayLength='1'/>"
        "<bsg:array name='m'><xs:element name='e' type='xs:int'/></bsg:array></bsg:array>"
        "</xs:complexType>");
    const auto base = intsOf("Nested", {2, 3, 1, 2, 3, 3, 4, 5, 6});
    const auto target = intsOf("Nested", {2, 3, 1, 2, 3, 3, 4, 5, 60});
    const auto record = maker.record(*target, *base);
    ASSERT_TRUE(record);
    EXPECT_EQ(bytesOf(*maker.restore(*base, record)), bytesOf(*target));
}

TEST(Differences, ARecordAppliedToABaseItDoesNotFitFails)
{
    // The table name decides the class of the table's values.
    RecordMaker maker(
        "<xs:complexType name='P'><xs:element name='x' type='xs:int'/></xs:complexType>"
        "<xs:complexType name='P2'><xs:element name='x' type='xs:int'/></xs:complexType>"
        "<xs:complexType name='Q'><xs:element name='y' type='xs:int'/></xs:complexType>"
        "<xs:complexType name='R'><xs:element name='x' type='xs:short'/></xs:complexType>"
        "<xs:complexType name='Tabled'><xs:element name='s' type='xs:string' bsg:isTableName='1'/>"
        "<xs:element name='t' type='KaTable'/></xs:complexType><xs:complexType name='Counted'>"
        "<xs:element name='n' type='xs:int' bsg:isArrayLength='1'/><bsg:array name='n'>"
        "<xs:element name='e' type='xs:int'/></bsg:array></xs:complexType>");
    // Files a table name and one value of the table's class. The value must have the width that
    // this class gives it: short for R, int for P, P2 and Q.
    const auto tabled = [](const wchar_t* table, bool shortValue) {
        return test::streamWith("Tabled", [=](KaHskFiler& f) {
            f.wrString(table);
            if (shortValue)
                f.wrInt16(7);
            else
                f.wrInt32(7);
        });
    };
    // The record is made from target and base, then applied to a third stream that does not fit
    // it. The message tells which check noticed the mismatch.
    struct Case {
        KaSmartPtr<KaStreamBuf> target, base, appliedTo;
        const char* message;
    };
    const Case cases[] = {
        {intsOf("Counted", {1, 9}), intsOf("Counted", {1, 5}), tabled(L"P", false),
         "Can't to restore object. Objects are has different class names"},
        // The record names the table, whose class the base it is applied to lays out otherwise.
        {tabled(L"P", false), tabled(L"P2", false), tabled(L"Q", false), "Elements names are not equals"},
        {tabled(L"P", false), tabled(L"P2", false), tabled(L"R", true), "Elements types are not equals"},
        // The element that the entry changes is not in the base: its value is left over.
        {intsOf("Counted", {1, 9}), intsOf("Counted", {1, 5}), intsOf("Counted", {0}), "Incorrect recovery"},
    };
    for (const Case& c : cases) {
        const auto record = maker.record(*c.target, *c.base);
        ASSERT_TRUE(record) << c.message;
        EXPECT_EQ(test::messageOf([&] { maker.restore(*c.appliedTo, record); }), c.message);
    }
}

TEST(Differences, WholeBlobsCompareTheirDoublesWithinTheTolerance)
{
    // The tolerance alone would take a NaN for any number, since no difference with it is large.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double first, second;
        bool equal;
    };
    // A difference of 5e-16 passes and one of 2e-15 does not, so the tolerance lies between them.
    // The infinities need cases of their own because infinity minus infinity is NaN.
    const Case cases[] = {{1.0, 1.0 + 5e-16, true},    {1.0, 1.0 + 2e-15, false}, {nan, nan, true},
                          {nan, 5.0, false},           {5.0, nan, false},         {INFINITY, INFINITY, true},
                          {INFINITY, -INFINITY, false}};
    KaDbDatabase db;
    auto polyline = test::polylineOf(db, 3);
    HvObjectChangesCalculation calculator;
    for (const Case& c : cases) {
        polyline->vertices[1].point.x = c.first;
        const auto first = streamOf(*polyline);
        polyline->vertices[1].point.x = c.second;
        const auto second = streamOf(*polyline);
        EXPECT_EQ(calculator.compareViaScheme(first.get(), second.get(), nullptr, KaHvDiffData::kObjectData),
                  c.equal)
            << c.first << " " << c.second;
    }
}

// The record is stored under the target's digest, so it must rebuild the target's very bytes: bits that
// no walk of the values reads (padding, the high half of the split value) and bytes behind the ids
// included. Every bit of a target flipped in turn gives either no record or one that rebuilds it.
TEST(Differences, ATargetWithBytesNoWalkReadsRebuildsExactlyOrGivesNone)
{
    KaDbDatabase db;
    auto polyline = test::polylineOf(db, 4);
    const auto base = streamOf(*polyline);
    polyline->vertices[2].point.x += 1;
    const std::vector<std::uint8_t> target = bytesOf(*streamOf(*polyline));
    // Returns null both when no record is made and when the bytes cannot be opened as an object.
    // The loop below treats the two alike.
    const auto differenceTo = [&](const std::vector<std::uint8_t>& bytes) {
        const auto stream = KaMemoryStream::createNew(bytes);
        try {
            return differenceOf(*stream, *base);
        } catch (const KaError&) {
            return KaSmartPtr<KaStreamBuf>(); // too damaged to open
        }
    };
    // The undamaged target does give a record, so a null further down is due to the change made to
    // the bytes.
    ASSERT_TRUE(differenceTo(target));
    std::vector<std::uint8_t> longer = target;
    longer.push_back(0);
    // One extra zero byte behind the object is enough for no record to be made.
    EXPECT_FALSE(differenceTo(longer));
    int records = 0;
    for (std::size_t at = 0; at < target.size(); ++at) {
        for (unsigned bit = 0; bit < 8; ++bit) {
            std::vector<std::uint8_t> flipped = target;
            flipped[at] ^= std::uint8_t(1u << bit);
            if (const auto record = differenceTo(flipped)) {
                ++records;
                // The comparison is with the flipped bytes, not with the original target: a record
                // that silently repaired the flipped bit would fail here.
                ASSERT_EQ(rebuild(*base, record), flipped) << "byte " << at << " bit " << bit;
            }
        }
    }
    EXPECT_GT(records, 0);
}

// An object that drops one of its extended data entries and changes a field: the entry that is gone is
// passed over, and the field's change still reaches the record, also the one the published service makes.
// A change whose value lies outside the data bits (an id, in the handle part) is read ahead of the fields
// and must stay pending across the end of the extended data.
TEST(Differences, FewerExtendedDataEntriesKeepTheFieldsThatFollow)
{
    // The first change sets a point among the data bits. The second sets an id, for which the
    // database's regAppTableId serves simply as an id at hand.
    const std::function<void(KaDbLine&, KaDbDatabase&)> changes[] = {
        [](KaDbLine& line, KaDbDatabase&) { line.endPoint = KaGePoint3d(7, 8, 9); },
        [](KaDbLine& line, KaDbDatabase& db) { line.setPlotStyle(db.regAppTableId()); },
    };
    for (const auto& change : changes) {
        KaDbDatabase db;
        auto line = kaCreate<KaDbLine>();
        db.addKaDbObject(line.get(), db.modelSpaceId());
        line->setXData(
            {{db.regAppTableId(), KaBinaryData{1, 2, 3}}, {db.regAppTableId(), KaBinaryData{4, 5}}});
        const auto base = streamOf(*line);
        // The second of two entries goes, so the base has extended data for which the target has
        // no counterpart.
        line->setXData({{db.regAppTableId(), KaBinaryData{1, 2, 3}}});
        change(*line, db);
        const auto target = streamOf(*line);

        HvObjectChangesCalculation calculator;
        KaCalcDiffFiler baseFiler, targetFiler;
        KaBinaryData baseBuffer, targetBuffer;
        const KaAnsiString name = initHvFiler(baseFiler, baseBuffer, base.get(), nullptr, false);
        initHvFiler(targetFiler, targetBuffer, target.get(), nullptr, false);
        const auto record = calculator.changesCalculation(baseFiler, targetFiler, {}, name, nullptr,
                                                          KaHvDiffData::kObjectData);
        ASSERT_TRUE(record);
        EXPECT_EQ(rebuild(*base, record), bytesOf(*target));

        // The same pair again through calculateDiff, whose record must rebuild the target too.
        const auto accepted = differenceOf(*target, *base);
        ASSERT_TRUE(accepted);
        EXPECT_EQ(rebuild(*base, accepted), bytesOf(*target));
    }
}
