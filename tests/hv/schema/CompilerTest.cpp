/*
 * Tests the schema compiler byte by byte and the manager that holds compiled schemes. Small XML
 * schemas are compiled to streams; the compiler tests compare their records or error messages,
 * while the manager tests add them, whole or damaged, and look classes up by name. A class is
 * found as a scheme number and an offset into that scheme.
 */
#include "hv/schema/KaHvBinarySchemaIteratorImpl.h"
#include "hv/schema/SchemaManagerImpl.h"
#include "tests/hv/schema/SchemaFixture.h"
#include "tests/support/Errors.h"

using test::bytesOf;
using test::compile;
using test::schema;

namespace {

// The bytes of the first class body, between its version and its end byte.
std::vector<std::uint8_t> recordsOf(const std::string& body)
{
    // The first eight bytes give the directory's offset, and the first class starts at 8 with a
    // two-byte version. Records therefore run from 10 up to the end byte just before the
    // directory. For an empty class the directory is at 11, so the range 10 to 10 is empty.
    const std::vector<std::uint8_t> bytes =
        bytesOf(*compile(schema("<xs:complexType name='A'>" + body + "</xs:complexType>")));
    const std::uint64_t directory = halvex::loadLittle<std::uint64_t>(bytes.data());
    return {bytes.begin() + 10, bytes.begin() + std::ptrdiff_t(directory) - 1};
}

struct Case {
    const char* body;
    std::vector<std::uint8_t> records;
};

} // namespace

TEST(SchemaCompiler, AnEmptyClassGivesTheFortyTwoBytesOfTheFormat)
{
    // The class count stands at 27, the name's length at 29, its letter at 31 and the class offset
    // 8 at 32. The name table at 40 takes the last two bytes.
    const std::vector<std::uint8_t> expected = {11, 0, 0,    0, 0,   0, 0, 0, // directory at 11
                                                0,  0, 0x10,                  // version 0, end of class
                                                1,  0, 0,    0, 0,   0, 0, 0, // highest condition name
                                                40, 0, 0,    0, 0,   0, 0, 0, // name table at 40
                                                1,  0, 1,    0, 'A', 8, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(bytesOf(*compile(schema("<xs:complexType name='A'/>"))), expected);
}

// A condition or array record stores the offset just past its own closing byte, counted from the
// start of the scheme. For the value &gt;5&lt;10 the record starts at 10 and its closing 0x42 is
// at 33, so it stores 34. Changing the size of anything before that field moves the number.
TEST(SchemaCompiler, WritesEachRecordAsTheFormatSays)
{
    // Element names count from 2 in each compile, condition names too.
    const Case cases[] = {
        {"<xs:element name='n' type='xs:int'/>", {1, 4, 1, 2, 0, 0}},
        {"<xs:element name='n' type='xs:short' compare='FALSE' bsg:isArrayLength='1'/>",
         {1, 3, 0, 2, 0, 1, 2, 0, 1}},
        {"<xs:element name='b' type='xs:boolean' bsg:addInVersion='3' bsg:default='true'/>",
         {9, 1, 1, 2, 0, 3, 0, 0, 0, 0, 0}},
        {"<xs:element name='b' type='xs:boolean' bsg:addInVersion='3' bsg:deletedInVersion='5' "
         "bsg:default='1'/>",
         {9, 1, 1, 2, 0, 3, 0, 5, 0x80, 1, 0}},
        {"<xs:element name='h' type='xs:hexBinary' bsg:countBytes='a*b'/>",
         {1, 10, 1, 2, 0, 8, 0x10, 2, 0, 3, 0, 0}},
        {"<xs:element name='h' type='xs:hexBinary' bsg:countBytes='16'/>",
         {1, 10, 1, 2, 0, 8, 0x20, 16, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"<xs:element name='h' type='xs:hexBinary' bsg:countBytes='0'/>", {1, 10, 1, 2, 0, 8, 0x40, 2, 0, 0}},
        {"<xs:extension base='B'/>", {1, 0, 0, 0, 0, 1, 0, 'B'}},
        {"<bsg:mark name='m' bsg:setCondition='true' bsg:override='x'/>", {0x20, 2, 0, 1, 1}},
        {"<bsg:condition name='c' bsg:conditionValue='&gt;5&lt;10'/>",
         {2, 2, 0, 0, 0, 0x20, 5, 0, 0, 0, 1, 10, 0, 0, 0, 34, 0, 0, 0, 0, 0, 0, 0, 0x42}},
        {"<bsg:condition name='c' bsg:conditionValue='&lt;-3'/>",
         {2, 2, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0x42}},
        {"<bsg:condition name='c' bsg:conditionValue='!*4'/>",
         {2, 2, 0, 0, 0, 0x0C, 4, 0, 0, 0, 29, 0, 0, 0, 0, 0, 0, 0, 0x42}},
        {"<bsg:array name='*'/>", {4, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0x44}},
        {"<bsg:array name='n' bsg:increaseOn='2'/>",
         {4, 2, 0, 2, 2, 0, 0, 0, 0, 0, 29, 0, 0, 0, 0, 0, 0, 0, 0x44}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recordsOf(c.body), c.records) << c.body;
}

// The compiler reports each of these by an exception, and the exact message is compared, so
// rewording one breaks this test.
TEST(SchemaCompiler, RefusesWhatCannotBeEncoded)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<bsg:condition name='c' bsg:isMarkCondition='' bsg:conditionValue='yes'/>",
         "Incorrect markCondition"},
        {"<xs:element name='d' type='xs:dateTime' bsg:addInVersion='1'/>",
         "Doesn't find type for element with 'bsg:addInVersion'"},
        {"<xs:element name='d' type='KaDoubleWithDefault' bsg:isCondition='p'/>",
         "Not marked axis for DoubleWithDefault"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::messageOf([&] { recordsOf(c.first); }), c.second) << c.first;
    EXPECT_EQ(test::messageOf([] { compile(schema("")); }), "Schema violation: type not found");
}

TEST(LoadedSchemes, RefusesADamagedSchemeAndKeepsWhatItHeld)
{
    KaStaticRxObject<SchemaManagerImpl> schemes;
    KaSmartPtr<KaStreamBuf> good = compile(schema("<xs:complexType name='A'/>"));
    schemes.addScheme(good);
    std::vector<std::uint8_t> bytes = bytesOf(*good);
    // The cuts fall inside the leading offset, just after the directory's first byte at 11, and
    // before the very last byte.
    for (std::size_t cut : {std::size_t(1), std::size_t(12), bytes.size() - 1}) {
        const std::vector<std::uint8_t> shorter(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
        EXPECT_THROW(schemes.addScheme(KaMemoryStream::createNew(shorter)), KaError) << cut;
    }
    // A directory far past the end, and a class body that would wrap round to the start.
    for (const auto& [at, value] : {std::pair<std::size_t, std::uint64_t>{0, 200}, {32, UINT64_MAX - 1}}) {
        // Each round damages a fresh copy, so one fault cannot hide the other. Position 0 holds
        // the directory's offset, where 200 lies beyond the 42 bytes. Position 32 holds the offset
        // of class A, where adding the two version bytes to UINT64_MAX - 1 gives 0.
        std::vector<std::uint8_t> damaged = bytes;
        halvex::storeLittle<std::uint64_t>(damaged.data() + at, value);
        EXPECT_THROW(schemes.addScheme(KaMemoryStream::createNew(damaged)), KaError) << at;
    }
    // None of the refused schemes was kept: the count is still 1, and class A is found where the
    // intact scheme has it.
    EXPECT_EQ(schemes.schemeCount(), 1u);
    EXPECT_EQ(schemes.getPosition("A").offset, 8u);
    EXPECT_EQ(test::messageOf([&] { schemes.getPosition("B"); }), "Not found class");
    // Adds 254 schemes to the one already held. With 255 the manager is full and refuses the next,
    // even though it is valid.
    for (int i = 1; i < 255; ++i)
        schemes.addScheme(good);
    EXPECT_THROW(schemes.addScheme(good), KaError);
}

TEST(LoadedSchemes, ADirectoryEntryAtOffsetZeroHoldsNoClass)
{
    KaStaticRxObject<SchemaManagerImpl> schemes;
    const KaSmartPtr<KaStreamBuf> good = compile(schema("<xs:complexType name='A'/>"));
    std::vector<std::uint8_t> bytes = bytesOf(*good);
    // The offset of class A, after the directory's two words, its class count and the name.
    halvex::storeLittle<std::uint64_t>(bytes.data() + 32, 0);
    // An offset of zero is accepted on loading, unlike the damaged ones above; it only makes the
    // class impossible to find.
    schemes.addScheme(KaMemoryStream::createNew(bytes));
    EXPECT_EQ(test::messageOf([&] { schemes.getPosition("A"); }), "Not found class");
    schemes.addScheme(good);
    // The scheme without a usable class still takes number 0, so the intact one is number 1.
    EXPECT_EQ(schemes.getPosition("A").scheme, 1u);
}

TEST(LoadedSchemes, AClassInTwoSchemesIsTakenFromTheLowerNumbered)
{
    KaStaticRxObject<SchemaManagerImpl> schemes;
    EXPECT_TRUE(schemes.isNull());
    // With no scheme loaded the lookup throws KaError_InvalidIndex, whereas a missing name among
    // loaded schemes gives the message checked at the end.
    EXPECT_THROW(schemes.getPosition("A"), KaError_InvalidIndex);
    schemes.addScheme(compile(schema("<xs:complexType name='A' bsg:version='1'/>")));
    // Class A is second here and has version 2, so finding scheme 0 and version 1 below shows that
    // the order of adding decides.
    schemes.addScheme(
        compile(schema("<xs:complexType name='B'/><xs:complexType name='A' bsg:version='2'/>")));
    EXPECT_EQ(schemes.getPosition("A").scheme, 0u);
    EXPECT_EQ(schemes.getPosition("B").scheme, 1u);
    KaHvBinarySchemaIteratorImpl iterator;
    iterator.setSchemaManager(&schemes);
    EXPECT_EQ(iterator.getClassVersionFor("A"), 1u);
    EXPECT_EQ(test::messageOf([&] { schemes.getPosition(""); }), "Not found class");
}
