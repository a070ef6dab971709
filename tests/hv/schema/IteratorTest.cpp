/*
 * Drives KaHvBinarySchemaIteratorImpl over data and checks which values it announces and that no
 * bits are left over. The protocol is the same throughout: init names a class, step moves on, and
 * each value is fed back before the next step, because later conditions, counts and table names
 * depend on it. walkStream does this for real database objects under the globally loaded schemes.
 * The other tests compile small schemes into a manager of their own, and either read a written
 * stream through walkAnnounced or feed made-up values straight to the iterator. The remaining
 * cases expect errors for damaged schemes and for walks that would not end or would run far beyond
 * their data.
 */
#include "host/drawing/KaDbDictionary.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "hv/schema/FieldValue.h"
#include "tests/hv/schema/SchemaFixture.h"
#include "tests/support/Errors.h"
#include "tests/support/Text.h"

#include <functional>
#include <thread>

using test::compile;
using test::schema;

namespace {

// Registered during static initialization, so that googletest sets it up before the first test
// runs; googletest also owns the object. walkStream gives its iterator no scheme manager and so
// relies on this global set-up.
const auto* const environment = testing::AddGlobalTestEnvironment(new test::LoadedSchemes);

// Walks a stream's extended data and fields under the base scheme, reading every value announced.
void walkStream(KaStreamBuf& stream)
{
    KaCalcDiffFiler filer;
    KaBinaryData buffer;
    // The walk must start at the first bit, wherever the stream's position was left.
    stream.rewind();
    // The name answered here is the class that the second phase below walks, so the filer has to
    // be set up before the iterator can be.
    const KaAnsiString name = initHvFiler(filer, buffer, &stream, nullptr, false);
    // The byte is present only where the flag is false. Both must be consumed here, as the first
    // phase starts at the very next bit.
    if (!filer.rdBool())
        filer.rdUInt8();
    KaHvBinarySchemaIteratorImpl iterator;
    FieldValue value;
    // Both phases read on from the same filer, extended data first, so a field misread in the
    // first shifts everything in the second.
    for (const KaAnsiString& phase : {KaAnsiString("KaExtendedData"), name}) {
        // Ids are separated only for the class's own fields, and the switch has to come before the
        // first of them is read.
        filer.separateIds(phase == name);
        iterator.init(phase, nullptr);
        for (iterator.step(); !iterator.done(); iterator.step()) {
            // The order matters: prepareField takes from the iterator what the read needs,
            // readField fills the value from the stream, and feedField hands it back before step
            // decides what comes next.
            prepareField(iterator, value);
            readField(filer, value);
            feedField(iterator, value);
        }
    }
    // This is the actual test: a scheme that announces fewer fields than were written leaves bits
    // here. The class name tells which object failed.
    EXPECT_EQ(bitsLeft(filer), 0u) << name;
}

std::vector<KaSmartPtr<KaDbObject>> everyClass(KaDbDatabase& db)
{
    std::vector<KaSmartPtr<KaDbObject>> objects;
    // Gives each created object an owner, a reactor and extended data, so that the parts common to
    // all objects hold something to walk. Without the extended data the first phase of walkStream
    // would have little to read.
    auto add = [&](KaSmartPtr<KaDbObject> object, const KaDbObjectId& owner) {
        db.addKaDbObject(object.get(), owner);
        object->addPersistentReactor(db.namedObjectsDictionaryId());
        object->setXData({{db.regAppTableId(), KaBinaryData{7, 8, 9}}});
        objects.push_back(object);
    };
    auto line = kaCreate<KaDbLine>();
    line->thickness = 2;
    add(line, db.modelSpaceId());
    auto arc = kaCreate<KaDbArc>();
    arc->normal = {0, 1, 0};
    add(arc, db.modelSpaceId());
    auto polyline = kaCreate<KaDbPolyline>();
    // One vertex sets its second member and the other leaves it at its default, so both kinds
    // occur in one list.
    polyline->vertices = {{{0, 0}, 1}, {{2, 0}}};
    add(polyline, db.modelSpaceId());
    auto reference = kaCreate<KaDbBlockReference>();
    reference->blockTableRecord = db.paperSpaceId();
    add(reference, db.modelSpaceId());
    auto solid = kaCreate<KaDb3dSolid>();
    solid->modelerData = KaBinaryData{1, 2, 3, 4};
    add(solid, db.modelSpaceId());
    auto dictionary = kaCreate<KaDbDictionary>();
    dictionary->setAt(L"entry", db.modelSpaceId());
    add(dictionary, db.namedObjectsDictionaryId());
    auto layer = kaCreate<KaDbLayerTableRecord>();
    layer->setName(L"Walls");
    add(layer, db.layerTableId());
    // The containers that the database made itself are taken as they stand, without the reactor
    // and extended data that add supplies.
    for (KaDbTable table : {KaDbTable::kBlock, KaDbTable::kLayer, KaDbTable::kLinetype})
        objects.push_back(db.tableId(table).openObject());
    objects.push_back(db.modelSpaceId().openObject());
    objects.push_back(db.namedObjectsDictionaryId().openObject());
    return objects;
}

// Walks class "A" of `stream`, past its header, reading each value the scheme announces and feeding it
// back; answers the names announced, between `separator`, a binary value's followed by its byte count,
// and sets `left` to the bits the walk left unread.
std::string walkAnnounced(KaStaticRxObject<SchemaManagerImpl>& schemes, KaStreamBuf& stream,
                          const char* separator, std::uint64_t& left)
{
    // Unlike walkStream, this neither rewinds nor walks extended data: it expects a stream
    // positioned at its start whose header has a fixed shape.
    KaCalcDiffFiler filer;
    KaBinaryData buffer;
    initHvFiler(filer, buffer, &stream, nullptr, false);
    filer.rdBool();
    filer.separateIds(false);
    // This 16-bit value stands where walkStream walks the extended data, and is read under the
    // same setting of separateIds. Skipping it brings the filer to the first field of class "A".
    filer.rdInt16();
    filer.separateIds(true);
    KaHvBinarySchemaIteratorImpl iterator;
    iterator.setSchemaManager(&schemes);
    iterator.init("A", nullptr);
    std::string announced;
    FieldValue value;
    for (iterator.step(); !iterator.done(); iterator.step()) {
        // The iterator also stops at steps that carry no value, such as a condition. Nothing may
        // be read or fed for them, or the filer would run ahead of the scheme.
        if (iterator.currentElementType() == KaHv::kNoType)
            continue;
        announced +=
            std::string(announced.empty() ? "" : separator) + std::string(iterator.currentElementNameText());
        prepareField(iterator, value);
        readField(filer, value);
        feedField(iterator, value);
        // The size is known only after the read, so it follows the name: a run of 4 bytes named b
        // appears as "b4".
        if (value.type == KaHv::kBytes)
            announced += std::to_string(value.bytes.size());
    }
    // Taken after the loop, so that callers can tell a walk that ended early from one that read
    // everything.
    left = bitsLeft(filer);
    return announced;
}

} // namespace

TEST(SchemaIterator, ConsumesExactlyWhatEveryClassWrote)
{
    // The database must outlive the objects, which refer to its tables and dictionaries by id.
    KaDbDatabase db;
    for (const auto& object : everyClass(db))
        walkStream(*kadbGetObjectDataStream(object.get(), nullptr));
}

TEST(SchemaIterator, WalksOnSeveralThreadsAtOnce)
{
    KaDbDatabase db;
    std::vector<KaSmartPtr<KaStreamBuf>> streams;
    for (const auto& object : everyClass(db))
        streams.push_back(kadbGetObjectDataStream(object.get(), nullptr));
    // A stream carries a read position and so cannot be shared between walks. The threads share
    // plain bytes instead, which nobody changes after this loop.
    std::vector<std::vector<std::uint8_t>> copies;
    copies.reserve(streams.size());
    for (const auto& stream : streams)
        copies.push_back(test::bytesOf(*stream));
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        // Capturing by reference holds because all threads are joined before copies goes out of
        // scope. What the threads have in common besides it is the globally loaded schemes, and
        // their concurrent use is what the test exercises.
        threads.emplace_back([&copies] {
            for (int round = 0; round < 20; ++round) {
                for (const auto& bytes : copies)
                    walkStream(*KaMemoryStream::createNew(bytes));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

TEST(SchemaIterator, RefusesWalksThatWouldNeverEnd)
{
    KaStaticRxObject<SchemaManagerImpl> schemes;
    // A class that contains itself, and an array that only a break ends, whose iterations read nothing.
    schemes.addScheme(
        compile(schema("<xs:complexType name='Self'><xs:element name='s' type='Self'/></xs:complexType>"
                       "<xs:complexType name='Empty'><bsg:array name='*' bsg:breakValue='0'>"
                       "<bsg:mark name='m'/></bsg:array></xs:complexType>")));
    KaHvBinarySchemaIteratorImpl iterator;
    iterator.setSchemaManager(&schemes);
    // Entering Self leads to its element s, which is again a Self, so no value is ever reached.
    // The error has to come out of the very first step.
    iterator.init("Self", nullptr);
    EXPECT_THROW(iterator.step(), KaError);
    // init makes the iterator usable again after the step that threw. In this class the break
    // value can never arrive, since a mark is not a value read from the data.
    iterator.init("Empty", nullptr);
    EXPECT_EQ(test::messageOf([&] { iterator.step(); }), "Schema violation: an array that reads nothing");
}

TEST(SchemaIterator, ACountedArrayEndsAlsoWhereItsIterationsReadNothing)
{
    // Iterations that turn a mark over and back, set true before the array; it decides what follows.
    const std::string toggling =
        "<bsg:condition name='m' bsg:isMarkCondition='1' bsg:conditionValue='true'><bsg:mark name='t' "
        "bsg:setCondition='true' bsg:override='1'/></bsg:condition><bsg:condition name='m' "
        "bsg:isMarkCondition='1' bsg:conditionValue='false'><bsg:mark name='t' bsg:override='1'/>"
        "</bsg:condition><bsg:condition name='t' bsg:isMarkCondition='1' bsg:conditionValue='true'>"
        "<bsg:mark name='m' bsg:override='1'/></bsg:condition><bsg:condition name='t' "
        "bsg:isMarkCondition='1' "
        "bsg:conditionValue='false'><bsg:mark name='m' bsg:setCondition='true' bsg:override='1'/>"
        "</bsg:condition>";
    // The array turns m over once per iteration, with t as a copy of the old m so that a condition
    // does not see the change made just before it. From m true, t false: t becomes true, then m
    // false. The next iteration finds m false, sets t false, then m true. So m ends true after an
    // even count and false after an odd one.
    const std::string marks = "<bsg:mark name='m' bsg:setCondition='true'/><bsg:mark name='t'/>";
    // Exactly one of a and b is announced, which makes the final state of m visible: 2^30
    // iterations give a, and one more gives b.
    const std::string tested =
        "<bsg:condition name='m' bsg:isMarkCondition='1' bsg:conditionValue='true'><xs:element name='a' "
        "type='xs:int'/></bsg:condition><bsg:condition name='m' bsg:isMarkCondition='1' "
        "bsg:conditionValue='false'><xs:element name='b' type='xs:int'/></bsg:condition>";
    // The class is put together as before, the element n, an array of count iterations around
    // body, after, and the element z. Reaching z shows that the array ended.
    struct Case {
        std::string before, body, after;
        std::int64_t count;
        std::vector<std::string> announced;
    };
    // The first three bodies read nothing at any iteration: a mark alone, a condition on n being 5
    // where n is 2^30, and an inner array counted by k, which nothing has set. With a count of 3,
    // the first iteration finds m unset and only sets it, so e is read in the second and third,
    // giving two of them.
    const Case cases[] = {
        {"", "<bsg:mark name='m'/>", "", std::int64_t(1) << 30, {"n", "z"}},
        {"",
         "<bsg:condition name='n' bsg:conditionValue='5'><xs:element name='e' "
         "type='xs:int'/></bsg:condition>",
         "",
         std::int64_t(1) << 30,
         {"n", "z"}},
        {"",
         "<bsg:array name='k'><xs:element name='e' type='xs:int'/></bsg:array>",
         "",
         std::int64_t(1) << 30,
         {"n", "z"}},
        // The first iteration reads nothing but sets what makes the others read.
        {"",
         "<bsg:condition name='m' bsg:isMarkCondition='1' bsg:conditionValue='true'><xs:element name='e' "
         "type='xs:int'/></bsg:condition><bsg:mark name='m' bsg:setCondition='true'/>",
         "",
         3,
         {"n", "e", "e", "z"}},
        {marks, toggling, tested, std::int64_t(1) << 30, {"n", "a", "z"}},
        {marks, toggling, tested, (std::int64_t(1) << 30) + 1, {"n", "b", "z"}},
    };
    int number = 0;
    for (const Case& c : cases) {
        KaStaticRxObject<SchemaManagerImpl> schemes;
        schemes.addScheme(compile(schema("<xs:complexType name='A'>" + c.before +
                                         "<xs:element name='n' type='xs:int' bsg:isArrayLength='1'/>"
                                         "<bsg:array name='n'>" +
                                         c.body + "</bsg:array>" + c.after +
                                         "<xs:element name='z' type='xs:int'/></xs:complexType>")));
        KaHvBinarySchemaIteratorImpl iterator;
        iterator.setSchemaManager(&schemes);
        iterator.init("A", nullptr);
        std::vector<std::string> announced;
        for (iterator.step(); !iterator.done(); iterator.step()) {
            if (iterator.currentElementType() == KaHv::kNoType)
                continue;
            announced.emplace_back(iterator.currentElementNameText());
            // The name was appended just above, so back() is the current element. Only n receives
            // the count; every other value is 0.
            iterator.filterData(announced.back() == "n" ? c.count : 0);
        }
        EXPECT_EQ(announced, c.announced) << number++;
    }
}

TEST(SchemaIterator, RefusesASchemeWithoutItsEnd)
{
    // The index overwritten below belongs to the compiled form of exactly this class. Changing the
    // names or the element in this text may move the end-of-class byte, and the index then has to
    // move with it.
    std::vector<std::uint8_t> bytes = test::bytesOf(*compile(schema("<xs:complexType name='A'>"
                                                                    "<xs:element name='a' type='xs:int'/>"
                                                                    "</xs:complexType>")));
    // Overwrite the end-of-class byte with a byte that is no record.
    bytes[16] = 0x80;
    KaStaticRxObject<SchemaManagerImpl> schemes;
    schemes.addScheme(KaMemoryStream::createNew(bytes));
    KaHvBinarySchemaIteratorImpl iterator;
    iterator.setSchemaManager(&schemes);
    iterator.init("A", nullptr);
    // The first step reaches a, which lies before the damaged byte, and must still work. Only the
    // second step, after a was fed, runs into it.
    iterator.step();
    iterator.filterData(0);
    EXPECT_THROW(iterator.step(), KaError);
}

TEST(SchemaIterator, FeedsConditionsAndByteCountsFromTheValues)
{
    KaStaticRxObject<SchemaManagerImpl> schemes;
    schemes.addScheme(compile(
        schema("<xs:complexType name='A'><xs:element name='s' type='xs:string' bsg:isCondition='1'/>"
               "<xs:element name='n' type='xs:int' bsg:isCondition='1'/>"
               "<bsg:condition name='n' bsg:conditionValue='&gt;2'><xs:element name='h' type='xs:hexBinary' "
               "bsg:countBytes='n' bsg:reduceIn='2'/></bsg:condition><xs:element name='z' type='xs:double'/>"
               "</xs:complexType>")));
    KaHvBinarySchemaIteratorImpl iterator;
    iterator.setSchemaManager(&schemes);
    // With n = 8 the condition >2 holds and h has 8 / 2 = 4 bytes. With n = 2 it fails, as the
    // comparison is strict, and h is never announced.
    for (const auto& [n, bytes] : {std::pair{8, 4u}, std::pair{2, 0u}}) {
        iterator.init("A", nullptr);
        iterator.step();
        // s is a condition source too, so this also feeds a string where the values fed for n are
        // integers.
        iterator.filterData(KaString(L"text"));
        iterator.step();
        iterator.filterData(std::int64_t(n));
        // This stop is the condition itself. It has no type whether its test holds or not, so
        // nothing is fed for it.
        iterator.step();
        EXPECT_EQ(iterator.currentElementType(), KaHv::kNoType);
        if (bytes) {
            iterator.step();
            // An assertion that ends the test, because a byte length only makes sense while a
            // binary value is current.
            ASSERT_EQ(iterator.currentElementType(), KaHv::kBytes);
            EXPECT_EQ(iterator.binaryDataLength(), bytes);
            // A condition that was entered costs one more stop after h before z can follow. One
            // that was passed over has no such stop, which is why this step belongs to the branch.
            iterator.step();
        }
        iterator.step();
        EXPECT_EQ(iterator.currentElementType(), KaHv::kDouble) << n;
        // Doubles go in through a function of their own. z is the last element, so the next step
        // has to finish the walk.
        iterator.filterDataDouble(1.0);
        iterator.step();
        EXPECT_TRUE(iterator.done());
    }
}

TEST(SchemaIterator, IntegersMeetTheOperandsOfConditionsInTheirWidth)
{
    // A condition's operand is a decimal without sign: a byte must be zero-extended to meet 255, and
    // words without sign are greater than 100 and meet 65535 with their high bits set.
    KaStaticRxObject<SchemaManagerImpl> schemes;
    schemes.addScheme(compile(schema(
        "<xs:complexType name='A'>"
        "<xs:element name='a' type='xs:byte' bsg:isCondition='1'/><bsg:condition name='a' "
        "bsg:conditionValue='255'><xs:element name='e' type='xs:int'/></bsg:condition>"
        "<xs:element name='u' type='xs:unsignedInt' bsg:isCondition='1'/><bsg:condition name='u' "
        "bsg:conditionValue='&gt;100'><xs:element name='g' type='xs:int'/></bsg:condition>"
        "<xs:element name='w' type='xs:unsignedShort' bsg:isCondition='1'/><bsg:condition name='w' "
        "bsg:conditionValue='65535'><xs:element name='h' type='xs:int'/></bsg:condition></xs:complexType>")));
    // Each value under test is followed by the integer that its condition lets through: 1 for e, 2
    // for g and 3 for h. Were a condition to fail, its integer would stay unread and be taken for
    // the next element.
    const auto stream = test::streamWith("A", [](KaHskFiler& f) {
        // The byte 0xFF equals 255 only when it is zero-extended; with its sign it would be -1 and
        // e would be missing.
        f.wrInt8(-1);
        f.wrInt32(1);
        // The same 32 bits read with a sign are -1294967296, which is not greater than 100, so g
        // appears only if the comparison ignores the sign.
        f.wrInt32(std::int32_t(3'000'000'000u));
        f.wrInt32(2);
        // All 16 bits set make 65535 without a sign, the operand that h waits for.
        f.wrInt16(-1);
        f.wrInt32(3);
    });
    std::uint64_t left = 0;
    EXPECT_EQ(walkAnnounced(schemes, *stream, "", left), "aeugwh");
    EXPECT_EQ(left, 0u);
}

TEST(SchemaIterator, BreaksMarksTablesOwnersVersionsAndSums)
{
    // Each case defines a class "A", the one walkAnnounced starts from, along with any classes it
    // refers to. The values have to be written in the order in which the walk asks for them.
    struct Case {
        std::string classes;
        std::function<void(KaHskFiler&)> values;
        // Each value announced by its name; a binary one also by its byte count.
        const char* announced;
    };
    // The inner lambda copies the list, because it is called only later, when the temporary passed
    // to ints no longer exists.
    const auto ints = [](std::vector<std::int32_t> values) {
        return [values](KaHskFiler& f) {
            for (std::int32_t value : values)
                f.wrInt32(value);
        };
    };
    // Announces t if m is true and f if it is false, so the name shows what the mark holds at that
    // point. In the two cases that use it, c is read as 1 and m starts true: the overriding mark
    // leads to f, and the plain one leaves m true outside the condition and leads to t.
    const char* const markAndTests =
        "<bsg:condition name='m' bsg:isMarkCondition='1' bsg:conditionValue='true'>"
        "<xs:element name='t' type='xs:int'/></bsg:condition><bsg:condition name='m' "
        "bsg:isMarkCondition='1' bsg:conditionValue='false'><xs:element name='f' "
        "type='xs:int'/></bsg:condition><xs:element name='z' type='xs:int'/>";
    // In the break case k = 1 lets e read 0; then k = 7 breaks, the second e is skipped, and 5
    // goes to z. In the running sum n is 5. The first r, 2, announces two values to pass over (9,
    // 9); the next one taken is -1, which counts as 1 and passes over the last 9. The sum is 2 + 1
    // = 3, hence three times e.
    const Case cases[] = {
        // A break array ends at the element after its break value.
        {"<xs:complexType name='A'><bsg:array name='*' bsg:breakValue='7'><xs:element name='k' type='xs:int' "
         "bsg:isBreak='1'/><xs:element name='e' type='xs:int'/></bsg:array><xs:element name='z' "
         "type='xs:int'/></xs:complexType>",
         ints({1, 0, 7, 5}), "k e k z"},
        // A limited byte run leaves the rest of its count cached, and the last run ends the array.
        {"<xs:complexType name='A'><xs:element name='n' type='xs:int' bsg:isCondition='1'/><bsg:array "
         "name='*' "
         "bsg:breakValue='0'><xs:element name='b' type='xs:hexBinary' bsg:countBytes='n' bsg:limitLen='4'/>"
         "</bsg:array><xs:element name='z' type='xs:int'/></xs:complexType>",
         [](KaHskFiler& f) {
             // A count of 10 in runs of at most 4 gives 4, 4 and 2. The last run brings what
             // remains to 0, the break value. The bytes are written in one piece, as nothing
             // stands between the runs.
             f.wrInt32(10);
             f.wrBytes(std::vector<std::uint8_t>(10, 1).data(), 10);
             // Goes to z, and is read correctly only if exactly ten bytes were consumed before it.
             f.wrInt32(5);
         },
         "n b4 b4 b2 z"},
        // An overriding mark changes the value where it is held; another hides it only in its frame.
        {test::joined(
             "<xs:complexType name='A'><bsg:mark name='m' bsg:setCondition='true'/><xs:element name='c' "
             "type='xs:int' bsg:isCondition='1'/><bsg:condition name='c' bsg:conditionValue='1'>"
             "<bsg:mark name='m' bsg:override='1'/></bsg:condition>",
             markAndTests, "</xs:complexType>"),
         ints({1, 0, 0}), "c f z"},
        {test::joined(
             "<xs:complexType name='A'><bsg:mark name='m' bsg:setCondition='true'/><xs:element name='c' "
             "type='xs:int' bsg:isCondition='1'/><bsg:condition name='c' bsg:conditionValue='1'>"
             "<bsg:mark name='m'/></bsg:condition>",
             markAndTests, "</xs:complexType>"),
         ints({1, 0, 0}), "c t z"},
        // A table's class is the table name, that name and "Table", or the queued name.
        {"<xs:complexType name='Lines'><xs:element name='l' type='xs:int'/></xs:complexType>"
         "<xs:complexType name='LinesTable'><xs:element name='lt' type='xs:int'/></xs:complexType>"
         "<xs:complexType name='Arcs'><xs:element name='r' type='xs:int'/></xs:complexType>"
         "<xs:complexType name='A'><xs:element name='s' type='xs:string' bsg:isTableName='1'/>"
         "<xs:element name='t1' type='KaTable'/><xs:element name='t2' type='KaTable' bsg:isContextData='1'/>"
         "<xs:element name='c1' type='xs:string' bsg:isTableCache='1'/><xs:element name='c2' "
         "type='xs:string' "
         "bsg:isTableCache='1'/><xs:element name='q' type='xs:int' bsg:isTableQueue='1'/><xs:element "
         "name='t3' type='KaTable' bsg:tableQueue='1'/><xs:element name='z' type='xs:int'/></xs:complexType>",
         [](KaHskFiler& f) {
             // Names the table for both t1 and t2. t1 opens the class Lines and reads l; t2,
             // marked as context data, opens LinesTable and reads lt. The two zeros are those
             // values.
             f.wrString(L"Lines");
             f.wrInt32(0);
             f.wrInt32(0);
             // These two names are queued by c1 and c2 and leave the table name from s as it was
             // read.
             f.wrString(L"Arcs");
             f.wrString(L"Lines");
             // q = 1 selects Arcs, the first name queued, so t3 reads r rather than l.
             f.wrInt32(1);
             f.wrInt32(0);
             f.wrInt32(0);
         },
         "s l lt c1 c2 q r z"},
        // An owner test looks at the classes that enclose it, without regard to case.
        {"<xs:complexType name='Part'><bsg:condition name='o' bsg:isMarkCondition='1' bsg:isOwner='a' "
         "bsg:conditionValue='true'><xs:element name='in' type='xs:int'/></bsg:condition><bsg:condition "
         "name='o' bsg:isMarkCondition='1' bsg:isOwner='Other' bsg:conditionValue='true'><xs:element "
         "name='no' type='xs:int'/></bsg:condition></xs:complexType><xs:complexType name='A'><xs:element "
         "name='p' type='Part'/><xs:element name='z' type='xs:int'/></xs:complexType>",
         ints({0, 0}), "in z"},
        // A version condition tests the version of the data, whatever is cached under its name.
        {"<xs:complexType name='A'><xs:element name='v' type='xs:int' bsg:isCondition='1'/><bsg:condition "
         "name='v' bsg:dwgVersion='1' bsg:conditionValue='33'><xs:element name='d' type='xs:int'/>"
         "</bsg:condition><bsg:condition name='v' bsg:dwgVersion='1' bsg:conditionValue='&lt;33'><xs:element "
         "name='old' type='xs:int'/></bsg:condition><xs:element name='z' type='xs:int'/></xs:complexType>",
         ints({1, 0, 0}), "v d z"},
        // A running sum takes the values at the iterations they announce, and counts a later array.
        {"<xs:complexType name='A'><xs:element name='n' type='xs:int' bsg:isArrayLength='1'/><bsg:array "
         "name='n'><xs:element name='r' type='xs:int' bsg:isCondition='1' bsg:isSum='1'/></bsg:array>"
         "<bsg:array name='r' bsg:isSum='1'><xs:element name='e' type='xs:int'/></bsg:array><xs:element "
         "name='z' type='xs:int'/></xs:complexType>",
         ints({5, 2, 9, 9, -1, 9, 0, 0, 0, 0}), "n r r r r r e e e z"},
        // Sums and increments wrap, in the low 32 bits that count, where a crafted value would overflow.
        {"<xs:complexType name='A'><xs:element name='n' type='xs:int' bsg:isArrayLength='1'/><bsg:array "
         "name='n'><xs:element name='r' type='xs:long' bsg:isCondition='1' bsg:isSum='1'/></bsg:array>"
         "<bsg:array name='r' bsg:isSum='1'><xs:element name='e' type='xs:int'/></bsg:array>"
         "<xs:element name='g' type='xs:long' bsg:isArrayLength='1'/><bsg:array name='g' "
         "bsg:increaseOn='1'><xs:element name='e' type='xs:int'/></bsg:array><xs:element name='z' "
         "type='xs:int'/></xs:complexType>",
         [](KaHskFiler& f) {
             f.wrInt32(1);
             // The magnitude of INT64_MIN does not fit in 64 bits. After wrapping, its low 32 bits
             // are 0, so the array that the sum counts has no iterations and no e is announced.
             f.wrInt64(INT64_MIN);
             // Increased by 1 this wraps to INT64_MIN, whose low 32 bits are 0 again, so this
             // array is empty as well.
             f.wrInt64(INT64_MAX);
             f.wrInt32(0);
         },
         "n r g z"},
    };
    int number = 0;
    for (const Case& c : cases) {
        // A fresh manager for each case: all of them define "A", and in a shared one the class of
        // an earlier scheme could be found instead.
        KaStaticRxObject<SchemaManagerImpl> schemes;
        schemes.addScheme(compile(schema(c.classes)));
        const auto stream = test::streamWith("A", c.values);
        std::uint64_t left = 0;
        EXPECT_EQ(walkAnnounced(schemes, *stream, " ", left), c.announced) << number;
        // The names alone do not prove that every value was read in its right width; leftover bits
        // would show that.
        EXPECT_EQ(left, 0u) << number++;
    }
}

TEST(SchemaIterator, AReferencedClassIsReadFromTheSchemeThatRefersToIt)
{
    KaStaticRxObject<SchemaManagerImpl> schemes;
    schemes.addScheme(
        compile(schema("<xs:complexType name='D'><xs:element name='a' type='xs:int'/>"
                       "</xs:complexType><xs:complexType name='B'><xs:element name='d' type='D'/>"
                       "</xs:complexType>")));
    // Defines D once more, with a double in place of the integer. The order of the two calls
    // matters, because a walk of D by its own name is expected to find the scheme added first.
    schemes.addScheme(
        compile(schema("<xs:complexType name='D'><xs:element name='b' type='xs:double'/>"
                       "</xs:complexType><xs:complexType name='C'><xs:element name='d' type='D'/>"
                       "</xs:complexType>")));
    KaHvBinarySchemaIteratorImpl iterator;
    iterator.setSchemaManager(&schemes);
    // A class of the second scheme takes its own; one of the first, and a walk of the class itself, the
    // first.
    for (const auto& [walked, type] :
         {std::pair{"C", KaHv::kDouble}, std::pair{"B", KaHv::kInt32}, std::pair{"D", KaHv::kInt32}}) {
        iterator.init(walked, nullptr);
        // One step is enough: the reference d is not announced itself, and the walk goes straight
        // on to the first element of D. Its type tells which of the two definitions was entered.
        iterator.step();
        EXPECT_EQ(iterator.currentElementType(), type) << walked;
    }
}

namespace {

// Marks b0.. that count in binary, one more at every iteration of an array of `n` iterations, and after it
// an element "b<i>" for each bit set. `repeated` puts that array in an array of `r` iterations, each of which
// first reads a value `v`.
std::string countingClass(int bits, bool repeated = false)
{
    // The marks are declared outside the array, so a change made inside it has to override. A
    // plain mark would hide the outer one only within its frame, and the count would be lost.
    const auto set = [](const std::string& name, bool on) {
        return "<bsg:mark name='" + name + "'" + (on ? " bsg:setCondition='true'" : "") +
               " bsg:override='1'/>";
    };
    const auto when = [](const std::string& name, bool on, const std::string& inner) {
        return "<bsg:condition name='" + name + "' bsg:isMarkCondition='1' bsg:conditionValue='" +
               (on ? "true" : "false") + "'>" + inner + "</bsg:condition>";
    };
    // The carry c runs up from the lowest bit; t tells a bit that was set.
    std::string before = "<bsg:mark name='c'/><bsg:mark name='t'/>", body = set("c", true), after;
    for (int i = 0; i < bits; ++i) {
        const std::string bit = "b" + std::to_string(i);
        // Declared before the array and without setCondition, so the number starts at zero.
        before += "<bsg:mark name='" + bit + "'/>";
        // A set bit is cleared and t raised, and the carry stays; with t down, the bit is set and
        // the carry ends. Testing the bit itself a second time would not do, as it has just been
        // cleared and would be set again at once. So 3 becomes 4: b0 and b1 are cleared, then b2
        // is set and c dropped. t is lowered for the next bit.
        body += when("c", true,
                     when(bit, true, set(bit, false) + set("t", true)) +
                         when("t", false, set(bit, true) + set("c", false)) + set("t", false));
        // Placed after the array, these elements spell out the final number: 5 is 101 in binary
        // and announces b0 and b2.
        after += when(bit, true, "<xs:element name='" + bit + "' type='xs:int'/>");
    }
    std::string counting = "<bsg:array name='n'>" + body + "</bsg:array>";
    // n is read once, ahead of r, so each outer iteration reads the single value v and then runs
    // the whole inner array with the same count.
    if (repeated)
        counting = "<xs:element name='r' type='xs:unsignedInt' bsg:isArrayLength='1'/><bsg:array name='r'>"
                   "<xs:element name='v' type='xs:int'/>" +
                   counting + "</bsg:array>";
    return "<xs:complexType name='A'>" + before +
           "<xs:element name='n' type='xs:unsignedInt' bsg:isArrayLength='1'/>" + counting + after +
           "</xs:complexType>";
}

} // namespace

TEST(SchemaIterator, CountsInMarksThroughEveryIterationPassedOver)
{
    KaStaticRxObject<SchemaManagerImpl> schemes;
    // With 3 bits the marks return to the same state every 8 iterations, so only the count modulo
    // 8 decides the result, however large the count is.
    schemes.addScheme(compile(schema(countingClass(3))));
    KaHvBinarySchemaIteratorImpl iterator;
    iterator.setSchemaManager(&schemes);
    // 2^32 - 3 is 5 modulo 8, and 1000 is 0.
    for (const auto& [count, bits] :
         {std::pair{std::int64_t(0xFFFFFFFD), "b0b2"}, std::pair{std::int64_t(1000), ""}}) {
        iterator.init("A", nullptr);
        std::string announced;
        for (iterator.step(); !iterator.done(); iterator.step()) {
            if (iterator.currentElementType() == KaHv::kNoType)
                continue;
            announced += iterator.currentElementNameText();
            // announced holds exactly "n" only at the first value; once a bit's name is appended
            // the comparison fails, and 0 is fed.
            iterator.filterData(announced == "n" ? count : 0);
        }
        EXPECT_EQ(announced, std::string("n") + bits) << count;
    }
}

TEST(SchemaIterator, RefusesWalksFarLongerThanTheirData)
{
    // Iterations that count in 40 bits never come round within a count of 2^32 - 1; a tree of class
    // references 40 deep enters 2^40 classes; one 19 deep looks 2^19 times through 8000 cached values;
    // each element of type 25 announces a value without bytes. The last reads one value before each of
    // 2^32 - 1 runs of 2^14 iterations that count.
    const auto treeOf = [](int depth, const std::string& leaf, const std::string& before) {
        // C0 holds the leaf, and each class above it refers twice to the one below. At depth 2, A
        // enters C2 once, C1 twice and C0 four times; each further level doubles that, while the
        // scheme grows by just one class.
        std::string tree = "<xs:complexType name='C0'>" + leaf + "</xs:complexType>";
        for (int i = 1; i <= depth; ++i) {
            const std::string below = "C" + std::to_string(i - 1);
            tree += "<xs:complexType name='C" + std::to_string(i) + "'><xs:element name='x' type='" + below +
                    "'/><xs:element name='y' type='" + below + "'/></xs:complexType>";
        }
        return tree + "<xs:complexType name='A'>" + before + "<xs:element name='r' type='C" +
               std::to_string(depth) + "'/></xs:complexType>";
    };
    std::string marks;
    // Declared in A ahead of the tree, so they are all in place when a leaf looks for a mark that
    // does not exist.
    for (int i = 0; i < 8000; ++i)
        marks += "<bsg:mark name='k" + std::to_string(i) + "'/>";
    // The leaf holds only a mark, so no value is ever announced and the limit has to act inside a
    // single step.
    const std::string tree = treeOf(40, "<bsg:mark name='m'/>", "");
    const std::string lookups = treeOf(19,
                                       "<bsg:condition name='absent' bsg:isMarkCondition='1' "
                                       "bsg:conditionValue='true'><bsg:mark name='m'/></bsg:condition>",
                                       marks);
    // Here every iteration announces s and returns to the caller, so the work has to be added up
    // over many calls of step, none of which is long by itself.
    const std::string stops = "<xs:complexType name='A'><xs:element name='n' type='xs:unsignedInt' "
                              "bsg:isArrayLength='1'/><bsg:array name='n'><xs:element name='s' type=''/>"
                              "</bsg:array></xs:complexType>";
    struct Case {
        std::string classes;
        std::int64_t count;
    };
    // The count is what n is fed; the two trees have no n and leave it unused. In the last case n
    // is 2^14 = 16384, and it is r that repeats the counting array 2^32 - 1 times.
    const Case cases[] = {{countingClass(40), 0xFFFFFFFF},
                          {tree, 0},
                          {lookups, 0},
                          {stops, 0xFFFFFFFF},
                          {countingClass(40, true), 1 << 14}};
    int number = 0;
    for (const Case& c : cases) {
        KaStaticRxObject<SchemaManagerImpl> schemes;
        schemes.addScheme(compile(schema(c.classes)));
        KaHvBinarySchemaIteratorImpl iterator;
        iterator.setSchemaManager(&schemes);
        iterator.init("A", nullptr);
        // The whole loop stands inside the call, because the step that gives up differs from case
        // to case: it may be the first one or come after many values.
        EXPECT_EQ(test::messageOf([&] {
                      for (iterator.step(); !iterator.done(); iterator.step()) {
                          const std::string_view name = iterator.currentElementNameText();
                          // In the trees r is a reference to a class and is never announced as a
                          // value, so the large count reaches only the r of the repeated counting
                          // class. The expression as a whole is 64 bits wide, so 0xFFFFFFFF stays
                          // 2^32 - 1 and does not turn into -1.
                          if (iterator.currentElementType() != KaHv::kNoType)
                              iterator.filterData(name == "n" ? c.count : name == "r" ? 0xFFFFFFFF : 0);
                      }
                  }),
                  "Schema violation: too long a walk for the data it reads")
            << number++;
    }
}
