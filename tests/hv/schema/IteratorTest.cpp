#include "host/drawing/KaDbDictionary.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "hv/schema/FieldValue.h"
#include "tests/hv/schema/SchemaFixture.h"
#include "tests/support/Errors.h"

#include <thread>

using test::compile;
using test::schema;

namespace {

const auto* const environment = testing::AddGlobalTestEnvironment(new test::LoadedSchemes);

// Walks a stream's extended data and fields under the base scheme, reading every value announced.
void walkStream(KaStreamBuf& stream)
{
    KaCalcDiffFiler filer;
    KaBinaryData buffer;
    stream.rewind();
    const KaAnsiString name = initHvFiler(filer, buffer, &stream, nullptr, false);
    if (!filer.rdBool())
        filer.rdUInt8();
    KaHvBinarySchemaIteratorImpl iterator;
    FieldValue value;
    for (const KaAnsiString& phase : {KaAnsiString("KaExtendedData"), name}) {
        filer.separateIds(phase == name);
        iterator.init(phase, nullptr);
        for (iterator.step(); !iterator.done(); iterator.step()) {
            prepareField(iterator, value);
            readField(filer, value);
            feedField(iterator, value);
        }
    }
    EXPECT_EQ(bitsLeft(filer), 0u) << name;
}

std::vector<KaSmartPtr<KaDbObject>> everyClass(KaDbDatabase& db)
{
    std::vector<KaSmartPtr<KaDbObject>> objects;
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
    for (KaDbTable table : {KaDbTable::kBlock, KaDbTable::kLayer, KaDbTable::kLinetype})
        objects.push_back(db.tableId(table).openObject());
    objects.push_back(db.modelSpaceId().openObject());
    objects.push_back(db.namedObjectsDictionaryId().openObject());
    return objects;
}

} // namespace

TEST(SchemaIterator, ConsumesExactlyWhatEveryClassWrote)
{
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
    std::vector<std::vector<std::uint8_t>> copies;
    copies.reserve(streams.size());
    for (const auto& stream : streams)
        copies.push_back(test::bytesOf(*stream));
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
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
    iterator.init("Self", nullptr);
    EXPECT_THROW(iterator.step(), KaError);
    iterator.init("Empty", nullptr);
    EXPECT_EQ(test::messageOf([&] { iterator.step(); }), "Schema violation: an array that reads nothing");
}

TEST(SchemaIterator, ACountedArrayEndsAlsoWhereItsIterationsReadNothing)
{
    struct Case {
        const char* body;
        std::int64_t count;
        std::vector<std::string> announced;
    };
    const Case cases[] = {
        {"<bsg:mark name='m'/>", std::int64_t(1) << 30, {"n", "z"}},
        {"<bsg:condition name='n' bsg:conditionValue='5'><xs:element name='e' "
         "type='xs:int'/></bsg:condition>",
         std::int64_t(1) << 30,
         {"n", "z"}},
        {"<bsg:array name='k'><xs:element name='e' type='xs:int'/></bsg:array>",
         std::int64_t(1) << 30,
         {"n", "z"}},
        // The first iteration reads nothing but sets what makes the others read.
        {"<bsg:condition name='m' bsg:isMarkCondition='1' bsg:conditionValue='true'><xs:element name='e' "
         "type='xs:int'/></bsg:condition><bsg:mark name='m' bsg:setCondition='true'/>",
         3,
         {"n", "e", "e", "z"}},
    };
    int number = 0;
    for (const Case& c : cases) {
        KaStaticRxObject<SchemaManagerImpl> schemes;
        schemes.addScheme(
            compile(schema(std::string("<xs:complexType name='A'><xs:element name='n' "
                                       "type='xs:int' bsg:isArrayLength='1'/><bsg:array name='n'>") +
                           c.body + "</bsg:array><xs:element name='z' type='xs:int'/></xs:complexType>")));
        KaHvBinarySchemaIteratorImpl iterator;
        iterator.setSchemaManager(&schemes);
        iterator.init("A", nullptr);
        std::vector<std::string> announced;
        for (iterator.step(); !iterator.done(); iterator.step()) {
            if (iterator.currentElementType() == KaHv::kNoType)
                continue;
            announced.emplace_back(iterator.currentElementNameText());
            iterator.filterData(announced.back() == "n" ? c.count : 0);
        }
        EXPECT_EQ(announced, c.announced) << number++;
    }
}

TEST(SchemaIterator, RefusesASchemeWithoutItsEnd)
{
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
    for (const auto& [n, bytes] : {std::pair{8, 4u}, std::pair{2, 0u}}) {
        iterator.init("A", nullptr);
        iterator.step();
        iterator.filterData(KaString(L"text"));
        iterator.step();
        iterator.filterData(std::int64_t(n));
        iterator.step();
        EXPECT_EQ(iterator.currentElementType(), KaHv::kNoType);
        if (bytes) {
            iterator.step();
            ASSERT_EQ(iterator.currentElementType(), KaHv::kBytes);
            EXPECT_EQ(iterator.binaryDataLength(), bytes);
            iterator.step();
        }
        iterator.step();
        EXPECT_EQ(iterator.currentElementType(), KaHv::kDouble) << n;
        iterator.filterDataDouble(1.0);
        iterator.step();
        EXPECT_TRUE(iterator.done());
    }
}

TEST(SchemaIterator, IntegersMeetTheOperandsOfConditionsInTheirWidth)
{
    // A condition's operand is the low 32 bits of a decimal: a byte must be zero-extended to meet 255
    // and a 32-bit word sign-extended to meet 4294967295; a 16-bit word without sign meets 65535.
    KaStaticRxObject<SchemaManagerImpl> schemes;
    schemes.addScheme(compile(schema(
        "<xs:complexType name='A'>"
        "<xs:element name='a' type='xs:byte' bsg:isCondition='1'/><bsg:condition name='a' "
        "bsg:conditionValue='255'><xs:element name='e' type='xs:int'/></bsg:condition>"
        "<xs:element name='u' type='xs:unsignedInt' bsg:isCondition='1'/><bsg:condition name='u' "
        "bsg:conditionValue='4294967295'><xs:element name='g' type='xs:int'/></bsg:condition>"
        "<xs:element name='w' type='xs:unsignedShort' bsg:isCondition='1'/><bsg:condition name='w' "
        "bsg:conditionValue='65535'><xs:element name='h' type='xs:int'/></bsg:condition></xs:complexType>")));
    const auto stream = test::streamWith("A", [](KaHskFiler& f) {
        f.wrInt8(-1);
        f.wrInt32(1);
        f.wrInt32(-1);
        f.wrInt32(2);
        f.wrInt16(-1);
        f.wrInt32(3);
    });
    KaCalcDiffFiler filer;
    KaBinaryData buffer;
    initHvFiler(filer, buffer, stream.get(), nullptr, false);
    filer.rdBool();
    filer.separateIds(false);
    filer.rdInt16();
    filer.separateIds(true);
    KaHvBinarySchemaIteratorImpl iterator;
    iterator.setSchemaManager(&schemes);
    iterator.init("A", nullptr);
    std::string announced;
    FieldValue value;
    for (iterator.step(); !iterator.done(); iterator.step()) {
        if (iterator.currentElementType() == KaHv::kNoType)
            continue;
        announced += iterator.currentElementNameText();
        prepareField(iterator, value);
        readField(filer, value);
        feedField(iterator, value);
    }
    EXPECT_EQ(announced, "aeugwh");
    EXPECT_EQ(bitsLeft(filer), 0u);
}
