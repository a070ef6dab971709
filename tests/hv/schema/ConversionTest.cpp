/*
 * Converts hand-made object streams from an old layout to the one in the loaded schema manager and
 * checks what comes out. A test compiles the old scheme, adds the current one to loadedSchemes(),
 * files values with streamOf or streamWith, runs convertedFrom and reads the result back with
 * fieldsOf, contentOf or a filer. The old scheme reaches the convertor only as an argument, the
 * current one only through the manager, so it must be added before the conversion. That manager is
 * shared by the tests, which is why they define their classes under different names. Most layouts
 * end in an int z, whose value shows that the walk was still in step after the change before it.
 */
#include "host/root/KaRxDictionary.h"
#include "hv/schema/FieldValue.h"
#include "hv/schema/KaHvObjectConvertor.h"
#include "tests/hv/schema/SchemaFixture.h"
#include "tests/support/Errors.h"
#include "tests/support/Text.h"

#include <array>
#include <bit>
#include <functional>

using test::compile;
using test::schema;
using test::streamWith;

namespace {

// ... with the given 32-bit fields.
KaSmartPtr<KaStreamBuf> streamOf(const char* name, std::initializer_list<std::int32_t> fields)
{
    return streamWith(name, [&](KaHskFiler& filer) {
        for (std::int32_t field : fields)
            filer.wrInt32(field);
    });
}

// ... with the given bytes as its values.
KaSmartPtr<KaStreamBuf> streamOf(const char* name, const std::vector<std::uint8_t>& values)
{
    // A braced list in a call, such as {5, 6, 9}, picks the overload above: it matches the
    // initializer_list exactly, while a vector would need a user-defined conversion. This overload
    // is reached only with a real vector, as the expected bytes of the short test classes are.
    return streamWith(name,
                      [&](KaHskFiler& filer) { filer.wrBytes(values.data(), std::uint32_t(values.size())); });
}

// Takes the whole stream from its start, wherever its position was, and leaves the position at the
// end. It serves the comparisons whose values are not all 32 bits wide, for which fieldsOf would
// cut the data in the wrong places.
std::vector<std::uint8_t> contentOf(KaStreamBuf& stream)
{
    std::vector<std::uint8_t> bytes(std::size_t(stream.length()));
    stream.rewind();
    stream.getBytes(bytes.data(), bytes.size());
    return bytes;
}

// Suits only classes whose values all take up 32 bits, or multiples of it. Four zero bytes of a
// binary value, for instance, come back as one field of 0.
std::vector<std::int32_t> fieldsOf(KaStreamBuf& stream)
{
    KaCalcDiffFiler filer;
    KaBinaryData buffer;
    stream.rewind();
    initHvFiler(filer, buffer, &stream, nullptr, false);
    // A bool and a 16-bit value stand ahead of the class's own fields. They have to be taken off
    // first, in this order and with the separation of ids switched off around the 16-bit value, or
    // the reads below would start at the wrong bit.
    filer.rdBool();
    filer.separateIds(false);
    filer.rdInt16();
    filer.separateIds(true);
    std::vector<std::int32_t> fields;
    // Fewer than 32 bits left at the end are ignored, so a comparison of fields does not notice a
    // short tail.
    while (bitsLeft(filer) >= 32)
        fields.push_back(filer.rdInt32());
    return fields;
}

// Looks the manager up in the service dictionary at each call. Nothing here takes a scheme out
// again, so a class name used twice would bring two current layouts into play.
KaSmartPtr<SchemaManagerImpl> loadedSchemes()
{
    return kaCast<SchemaManagerImpl>(karxServiceDictionary()->getAt(L"KARX_SCHEMA_MANAGER"));
}

// The stream converted to the loaded layout from the stored one that the scheme `old` describes.
KaSmartPtr<KaStreamBuf> convertedFrom(KaStreamBuf* stored, const KaSmartPtr<KaStreamBuf>& old)
{
    // A new convertor for each conversion keeps one case from influencing the next. The old scheme
    // is handed over as an array of one.
    KaHvObjectConvertor convertor;
    return convertor.convertToActual(stored, KaArray<KaSmartPtr<KaStreamBuf>>{old}, nullptr);
}

} // namespace

// The stored values are a=5, b=6 and z=9. The current layout deletes b, so 6 is dropped, and adds
// c with the default 7, which gives 5, 7, 9.
TEST(Conversion, AnAddedFieldTakesItsDefaultAndARemovedOneIsDropped)
{
    const KaSmartPtr<KaStreamBuf> old = compile(
        schema(std::string(test::kExtendedData) + "<xs:complexType name='Versioned'><xs:element name='a' "
                                                  "type='xs:int'/><xs:element name='b' type='xs:int'/>"
                                                  "<xs:element name='z' type='xs:int'/></xs:complexType>"));
    // The deleted b stays in the current layout with its mark. The mark tells a removed field from
    // one the layout does not know, and the latter is an error, as the end of this test shows.
    loadedSchemes()->addScheme(
        compile(schema("<xs:complexType name='Versioned' bsg:version='2'><xs:element name='a' type='xs:int'/>"
                       "<xs:element name='b' type='xs:int' bsg:deletedInVersion='2'/>"
                       "<xs:element name='c' type='xs:int' bsg:addInVersion='2' bsg:default='7'/>"
                       "<xs:element name='z' type='xs:int'/></xs:complexType>")));
    const auto stream = streamOf("Versioned", {5, 6, 9});
    const auto converted = convertedFrom(stream.get(), old);
    EXPECT_EQ(fieldsOf(*converted), (std::vector<std::int32_t>{5, 7, 9}));

    // A stored layout that the loaded one does not describe fails, so that the caller keeps the stream.
    const KaSmartPtr<KaStreamBuf> other = compile(
        schema(std::string(test::kExtendedData) + "<xs:complexType name='Versioned'><xs:element name='q' "
                                                  "type='xs:int'/></xs:complexType>"));
    // The temporary stream lives until the end of the full expression, so the raw pointer from
    // get() stays valid throughout the conversion.
    EXPECT_THROW(convertedFrom(streamOf("Versioned", {1}).get(), other), KaError);
}

// Only z is stored, with the value 9. Everything read in front of it must therefore come from the
// defaults in the current layout.
TEST(Conversion, AnAddedValueTakesItsDefaultAsTheSchemaGivesIt)
{
    const auto old = compile(schema(std::string(test::kExtendedData) +
                                    "<xs:complexType name='Defaults'><xs:element name='z' type='xs:int'/>"
                                    "</xs:complexType>"));
    // Signed zeros and subnormals are kept; a boolean default of 2 is true, so the condition on it holds.
    loadedSchemes()->addScheme(compile(schema(
        "<xs:complexType name='Defaults' bsg:version='2'>"
        "<xs:element name='a' type='xs:double' bsg:addInVersion='2' bsg:default='-0'/>"
        "<xs:element name='b' type='xs:double' bsg:addInVersion='2' bsg:default='1e-310'/>"
        "<xs:element name='p' type='KaGePoint3d' bsg:addInVersion='2' bsg:default='-0,1e-310,-2'/>"
        "<xs:element name='f' type='xs:boolean' bsg:addInVersion='2' bsg:default='2' bsg:isCondition='1'/>"
        "<bsg:condition name='f' bsg:conditionValue='true' bsg:addInVersion='2'><xs:element name='k' "
        "type='xs:int' bsg:addInVersion='2' bsg:default='3'/></bsg:condition>"
        "<xs:element name='z' type='xs:int'/></xs:complexType>")));
    const auto converted = convertedFrom(streamOf("Defaults", {9}).get(), old);
    KaCalcDiffFiler filer;
    KaBinaryData buffer;
    // The fields differ in width and type, so they are read one by one in the order of the current
    // layout instead of through fieldsOf. The steps before the first field are the same as there.
    initHvFiler(filer, buffer, converted.get(), nullptr, false);
    filer.rdBool();
    filer.separateIds(false);
    filer.rdInt16();
    filer.separateIds(true);
    // Comparing the doubles themselves would hide a lost sign, because -0.0 == 0.0 is true. Their
    // bit patterns differ.
    const auto bits = [](double d) { return std::bit_cast<std::uint64_t>(d); };
    EXPECT_EQ(bits(filer.rdDouble()), bits(-0.0));
    EXPECT_EQ(bits(filer.rdDouble()), bits(1e-310));
    const KaGePoint3d p = filer.rdPoint3d();
    EXPECT_EQ((std::array{bits(p.x), bits(p.y), bits(p.z)}),
              (std::array{bits(-0.0), bits(1e-310), bits(-2.0)}));
    // The default 2 arrives as true, the condition on f holds, and so k follows with its default
    // 3. Were the condition tested against the text of the default, k would be absent and the next
    // read would return 9.
    EXPECT_TRUE(filer.rdBool());
    EXPECT_EQ(filer.rdInt32(), 3);
    EXPECT_EQ(filer.rdInt32(), 9);
    // No bits may be left behind z, which rules out a value written twice or in the wrong width.
    EXPECT_EQ(bitsLeft(filer), 0u);
}

// In the first case a is 5, so the added condition holds and k is inserted as 3 between 5 and 9.
// In the second, the stored -1 is read as the unsigned 4294967295, which is greater than 5, so k
// is inserted again while the bits of a stay as they were. In the last two, the count 2 is kept
// although its elements 7 and 8 go with the deleted array.
TEST(Conversion, ConditionsAndArraysOfOneLayoutOnly)
{
    struct Case {
        const char* old;
        const char* current;
        // This has to be an initializer_list to match the 32-bit overload of streamOf. It only
        // refers to its elements, which live as long as the array of cases that is initialised
        // with them, so a Case copied out of that array must not outlive it.
        std::initializer_list<std::int32_t> stored;
        std::vector<std::int32_t> converted;
    };
    const Case cases[] = {
        {"<xs:element name='a' type='xs:int' bsg:isCondition='1'/><xs:element name='z' type='xs:int'/>",
         "<xs:element name='a' type='xs:int' bsg:isCondition='1'/><bsg:condition name='a' "
         "bsg:conditionValue='5' "
         "bsg:addInVersion='2'><xs:element name='k' type='xs:int' bsg:addInVersion='2' bsg:default='3'/>"
         "</bsg:condition><xs:element name='z' type='xs:int'/>",
         {5, 9},
         {5, 3, 9}},
        // A value that changed only its sign is copied, and tested as the current layout reads it.
        {"<xs:element name='a' type='xs:int' bsg:isCondition='1'/><xs:element name='z' type='xs:int'/>",
         "<xs:element name='a' type='xs:unsignedInt' bsg:isCondition='1'/><bsg:condition name='a' "
         "bsg:conditionValue='&gt;5' bsg:addInVersion='2'><xs:element name='k' type='xs:int' "
         "bsg:addInVersion='2' bsg:default='3'/></bsg:condition><xs:element name='z' type='xs:int'/>",
         {-1, 9},
         {-1, 3, 9}},
        {"<xs:element name='n' type='xs:int' bsg:isArrayLength='1'/><bsg:array name='n'><xs:element name='e' "
         "type='xs:int'/></bsg:array><xs:element name='z' type='xs:int'/>",
         "<xs:element name='n' type='xs:int' bsg:isArrayLength='1'/><bsg:array name='n' "
         "bsg:deletedInVersion='2'><xs:element name='e' type='xs:int'/></bsg:array><xs:element name='z' "
         "type='xs:int'/>",
         {2, 7, 8, 9},
         {2, 9}},
        // Added in a version that both layouts mark, and deleted since: the stored elements are dropped.
        {"<xs:element name='n' type='xs:int' bsg:isArrayLength='1'/><bsg:array name='n' bsg:addInVersion='1'>"
         "<xs:element name='e' type='xs:int'/></bsg:array><xs:element name='z' type='xs:int'/>",
         "<xs:element name='n' type='xs:int' bsg:isArrayLength='1'/><bsg:array name='n' bsg:addInVersion='1' "
         "bsg:deletedInVersion='2'><xs:element name='e' type='xs:int'/></bsg:array><xs:element name='z' "
         "type='xs:int'/>",
         {2, 7, 8, 9},
         {2, 9}},
    };
    int number = 0;
    for (const Case& c : cases) {
        // The number gives each case a class of its own in the shared manager. It also identifies
        // a failure: Layout2 is the third case.
        const std::string name = "Layout" + std::to_string(number++);
        const auto old = compile(schema(std::string(test::kExtendedData) + "<xs:complexType name='" + name +
                                        "'>" + c.old + "</xs:complexType>"));
        loadedSchemes()->addScheme(compile(schema("<xs:complexType name='" + name + "' bsg:version='2'>" +
                                                  c.current + "</xs:complexType>")));
        const auto converted = convertedFrom(streamOf(name.c_str(), c.stored).get(), old);
        EXPECT_EQ(fieldsOf(*converted), c.converted) << name;
    }
}

// A value whose type changed but which is filed with the same bits is copied, an id taking the reference
// type of the current layout; any other change of type is refused, so that the caller keeps the stream.
TEST(Conversion, ATypeChangedToOneFiledAlikeIsCopied)
{
    using Write = std::function<void(KaHskFiler&)>;
    // One change of type: the value v is filed by `stored` under the old type and must come out as
    // `converted` would file it under the current one.
    struct Case {
        const char* old;
        const char* current;
        Write stored;
        Write converted; // null when the conversion is refused
    };
    // The lambdas below hold the handle by reference, so it has to be declared before the cases
    // and outlive them.
    const KaDbHandle handle(0x2A7);
    // One writer serves as both the stored and the expected side, which states that the bits must
    // come through unchanged.
    const Write int64 = [](KaHskFiler& f) { f.wrInt64(-5); };
    const Write vector2d = [](KaHskFiler& f) { f.wrVector2d(KaGeVector2d(1.5, -2)); };
    const Write point3d = [](KaHskFiler& f) { f.wrPoint3d(KaGePoint3d(1.5, -2, 3)); };
    // The first six changes keep the bits and are copied; for the id only the reference type
    // differs, soft pointer before and hard ownership after. The last four are refused, even where
    // a value would fit the new type, as a 16-bit -5 would fit an int.
    const Case cases[] = {
        {"xs:long", "xs:dateTime", int64, int64},
        {"xs:dateTime", "xs:long", int64, int64},
        {"KaGeVector2d", "KaGePoint2d", vector2d, vector2d},
        {"KaGePoint3d", "KaGeVector3d", point3d, point3d},
        {"KaGePoint3d", "KaGeScale3d", point3d, point3d},
        {"KaDbSoftPointerId", "KaDbHardOwnershipId",
         [&](KaHskFiler& f) { f.wrBitHRef(handle, KaDb::kSoftPointerRef); },
         [&](KaHskFiler& f) { f.wrBitHRef(handle, KaDb::kHardOwnershipRef); }},
        {"xs:boolean", "xs:byte", [](KaHskFiler& f) { f.wrBool(true); }, nullptr},
        {"xs:long", "KaDbHandle", int64, nullptr},
        {"xs:short", "xs:int", [](KaHskFiler& f) { f.wrInt16(-5); }, nullptr},
        {"xs:double", "KaDoubleWithDefault", [](KaHskFiler& f) { f.wrDouble(1.5); }, nullptr},
    };
    int number = 0;
    for (const Case& c : cases) {
        const std::string name = "Retyped" + std::to_string(number++);
        // The int z behind v makes a wrong width visible: if v were read or written with too many
        // or too few bits, the 9 would no longer be found in its place.
        const auto element = [](const char* type) {
            return std::string("<xs:element name='v' type='") + type +
                   "'/><xs:element name='z' type='xs:int'/>";
        };
        const auto old = compile(schema(std::string(test::kExtendedData) + "<xs:complexType name='" + name +
                                        "'>" + element(c.old) + "</xs:complexType>"));
        loadedSchemes()->addScheme(compile(schema("<xs:complexType name='" + name + "' bsg:version='2'>" +
                                                  element(c.current) + "</xs:complexType>")));
        const auto then = [](const Write& value) {
            // The writer is captured by value, so the returned function does not depend on the
            // argument of `then`. It files v first and z second, as the layout has them.
            return [value](KaHskFiler& f) {
                value(f);
                f.wrInt32(9);
            };
        };
        const auto stored = streamWith(name.c_str(), then(c.stored));
        // An empty std::function converts to false, and that is how a case says that it expects a
        // refusal.
        if (!c.converted) {
            EXPECT_THROW(convertedFrom(stored.get(), old), KaError) << c.old << " to " << c.current;
            continue;
        }
        const auto converted = convertedFrom(stored.get(), old);
        // The expected stream is made under the same class name, so the two can be compared byte
        // for byte, including what stands before the values.
        EXPECT_EQ(contentOf(*converted), contentOf(*streamWith(name.c_str(), then(c.converted))))
            << c.old << " to " << c.current;
    }
}

// The stored layout has the count n but no array, so the count in the data alone decides how many
// elements the conversion has to invent. A damaged count could demand billions of them, hence a
// limit taken from the size of the stored stream.
TEST(Conversion, AnArrayOnlyTheCurrentLayoutHasIsBoundByTheStoredStream)
{
    const auto old = compile(schema(std::string(test::kExtendedData) +
                                    "<xs:complexType name='Grown'><xs:element name='n' type='xs:int' "
                                    "bsg:isArrayLength='1'/><xs:element name='z' type='xs:int'/>"
                                    "</xs:complexType>"));
    loadedSchemes()->addScheme(
        compile(schema("<xs:complexType name='Grown' bsg:version='2'><xs:element name='n' type='xs:int' "
                       "bsg:isArrayLength='1'/><bsg:array name='n' bsg:addInVersion='2'><xs:element name='e' "
                       "type='xs:int'/></bsg:array><xs:element name='z' type='xs:int'/></xs:complexType>")));
    const auto convert = [&](std::int32_t count) {
        return convertedFrom(streamOf("Grown", {count, 9}).get(), old);
    };
    // The element has no default in the scheme and is written as 0, three times for a count of 3.
    EXPECT_EQ(fieldsOf(*convert(3)), (std::vector<std::int32_t>{3, 0, 0, 0, 9}));
    // As many elements as the stored stream has bits still convert, and a
    // count that no stream of this size can have filed is refused before the output grows.
    const std::int32_t bits = std::int32_t(streamOf("Grown", {0, 9})->length() * 8);
    // The two extra fields are the count itself and z.
    EXPECT_EQ(fieldsOf(*convert(bits)).size(), std::size_t(bits) + 2);
    // One element above the limit is the first count refused. The largest 32-bit count below must
    // end in the same error.
    EXPECT_EQ(test::messageOf([&] { convert(bits + 1); }),
              "More array elements than the stored stream can hold");
    EXPECT_EQ(test::messageOf([&] { convert(0x7FFFFFFF); }),
              "More array elements than the stored stream can hold");
}

// In the first case the stored 2 wins over the default 4, because both layouts know c. In the
// second c is deleted in version 3, so the 2 is dropped. In the third the class AddedPart is
// inserted whole: p has no default and becomes 0, q becomes 8. In the last the count 4 yields four
// zero bytes, which fieldsOf reads as one 0.
TEST(Conversion, PairsItemsByTheMarksOfBothLayouts)
{
    struct Case {
        const char* old;
        const char* current;
        // Classes that the current layout references, in its scheme only.
        const char* referenced;
        std::initializer_list<std::int32_t> stored;
        std::vector<std::int32_t> converted;
    };
    const Case cases[] = {
        // Marked added in the same version by both: copied, the defaults stay in the schemes.
        {"<xs:element name='a' type='xs:int'/><xs:element name='c' type='xs:int' bsg:addInVersion='2' "
         "bsg:default='4'/><xs:element name='z' type='xs:int'/>",
         "<xs:element name='a' type='xs:int'/><xs:element name='c' type='xs:int' bsg:addInVersion='2' "
         "bsg:default='4'/><xs:element name='z' type='xs:int'/>",
         "",
         {1, 2, 3},
         {1, 2, 3}},
        // Added in the version that the stored layout has, and deleted since: the stored value is dropped.
        {"<xs:element name='a' type='xs:int'/><xs:element name='c' type='xs:int' bsg:addInVersion='2' "
         "bsg:default='4'/><xs:element name='z' type='xs:int'/>",
         "<xs:element name='a' type='xs:int'/><xs:element name='c' type='xs:int' bsg:addInVersion='2' "
         "bsg:deletedInVersion='3' bsg:default='4'/><xs:element name='z' type='xs:int'/>",
         "",
         {1, 2, 3},
         {1, 3}},
        // A referenced class that only the current layout has: its items are written as defaults.
        {"<xs:element name='a' type='xs:int'/><xs:element name='z' type='xs:int'/>",
         "<xs:element name='a' type='xs:int'/><xs:element name='s' type='AddedPart' bsg:addInVersion='2'/>"
         "<xs:element name='z' type='xs:int'/>",
         "<xs:complexType name='AddedPart'><xs:element name='p' type='xs:int'/><xs:element name='q' "
         "type='xs:int' bsg:addInVersion='2' bsg:default='8'/></xs:complexType>",
         {1, 3},
         {1, 0, 8, 3}},
        // An added binary value is as many zero bytes as its count says.
        {"<xs:element name='n' type='xs:int' bsg:isCondition='1'/><xs:element name='z' type='xs:int'/>",
         "<xs:element name='n' type='xs:int' bsg:isCondition='1'/><xs:element name='b' type='xs:hexBinary' "
         "bsg:countBytes='n' bsg:addInVersion='2'/><xs:element name='z' type='xs:int'/>",
         "",
         {4, 9},
         {4, 0, 9}},
    };
    int number = 0;
    for (const Case& c : cases) {
        const std::string name = "Marked" + std::to_string(number++);
        const auto old = compile(schema(std::string(test::kExtendedData) + "<xs:complexType name='" + name +
                                        "'>" + c.old + "</xs:complexType>"));
        // The referenced class goes into the same scheme as the class that uses it. The old scheme
        // does not get it, so the convertor can find it on the current side only.
        loadedSchemes()->addScheme(
            compile(schema(std::string(c.referenced) + "<xs:complexType name='" + name +
                           "' bsg:version='2'>" + c.current + "</xs:complexType>")));
        const auto converted = convertedFrom(streamOf(name.c_str(), c.stored).get(), old);
        EXPECT_EQ(fieldsOf(*converted), c.converted) << name;
    }
}

// The stored a is 5, so the condition holds in the stored data and the values 1 and 2 of
// DroppedPart are there. Both must be skipped with the deleted block; skipping only one would
// leave the other where z is expected.
TEST(Conversion, AClassReferencedInADroppedBlockIsPassedOverWhole)
{
    const char* const part = "<xs:complexType name='DroppedPart'><xs:element name='p' type='xs:int'/>"
                             "<xs:element name='q' type='xs:int'/></xs:complexType>";
    // Builds both layouts from one text, so that they differ in the mark alone. An empty mark
    // gives the stored layout; any other goes onto the condition and also gives the class its
    // version 2.
    const auto layout = [&](const char* mark) {
        return std::string(part) + "<xs:complexType name='Dropping'" + (*mark ? " bsg:version='2'" : "") +
               "><xs:element name='a' type='xs:int' bsg:isCondition='1'/><bsg:condition name='a' "
               "bsg:conditionValue='5'" +
               mark +
               "><xs:element name='s' type='DroppedPart'/></bsg:condition><xs:element name='z' "
               "type='xs:int'/></xs:complexType>";
    };
    const auto old = compile(schema(std::string(test::kExtendedData) + layout("")));
    loadedSchemes()->addScheme(compile(schema(layout(" bsg:deletedInVersion='2'"))));
    const auto converted = convertedFrom(streamOf("Dropping", {5, 1, 2, 9}).get(), old);
    EXPECT_EQ(fieldsOf(*converted), (std::vector<std::int32_t>{5, 9}));
}

// The stored layout says that c was added in version 3, the loaded one says version 2. The loaded
// layout is then the older of the two, and the conversion has to fail instead of going backwards.
TEST(Conversion, ACurrentMarkOlderThanTheStoredOneFails)
{
    const auto old = compile(schema(std::string(test::kExtendedData) +
                                    "<xs:complexType name='Regressed' bsg:version='3'><xs:element name='c' "
                                    "type='xs:int' bsg:addInVersion='3'/></xs:complexType>"));
    loadedSchemes()->addScheme(
        compile(schema("<xs:complexType name='Regressed' bsg:version='2'><xs:element name='c' type='xs:int' "
                       "bsg:addInVersion='2'/></xs:complexType>")));
    EXPECT_EQ(test::messageOf([&] { convertedFrom(streamOf("Regressed", {1}).get(), old); }),
              "Actual version less than old");
}

// The version 5 of the class is put where its values start, and the 32 bits of a then cover it
// completely, so only 42 remains. The test classes here and in the next test spell the start of
// their names in different cases and are all treated this way.
TEST(Conversion, ATestClassOverwritesItsClassVersionWithItsValues)
{
    const auto old = compile(schema(std::string(test::kExtendedData) +
                                    "<xs:complexType name='exTESTclassOne'><xs:element name='a' "
                                    "type='xs:int'/></xs:complexType>"));
    loadedSchemes()->addScheme(compile(schema("<xs:complexType name='exTESTclassOne' bsg:version='5'>"
                                              "<xs:element name='a' type='xs:int'/></xs:complexType>")));
    const auto converted = convertedFrom(streamOf("exTESTclassOne", {42}).get(), old);
    EXPECT_EQ(fieldsOf(*converted), (std::vector<std::int32_t>{42}));
}

// The version's bytes are 34 12 00 00, lowest first. No value leaves them as they are; a true bit
// sets the lowest bit and makes 34 into 35; the byte AB replaces the first; the short 0x7788
// replaces the first two with 88 77.
TEST(Conversion, ATestClassShorterThanItsClassVersionKeepsTheRestOfIt)
{
    struct Case {
        const char* name;
        const char* fields;
        std::function<void(KaHskFiler&)> stored;
        std::vector<std::uint8_t> converted;
    };
    // The class version 0x1234 stands in 32 bits where the values start; the values write over it.
    const Case cases[] = {
        {"ExTestClassNone", "", [](KaHskFiler&) {}, {0x34, 0x12, 0x00, 0x00}},
        {"extestclassBit",
         "<xs:element name='a' type='xs:boolean'/>",
         [](KaHskFiler& f) { f.wrBool(true); },
         {0x35, 0x12, 0x00, 0x00}},
        {"ExTestClassByte",
         "<xs:element name='a' type='xs:unsignedByte'/>",
         [](KaHskFiler& f) { f.wrUInt8(0xAB); },
         {0xAB, 0x12, 0x00, 0x00}},
        {"ExTestClassShort",
         "<xs:element name='a' type='xs:short'/>",
         [](KaHskFiler& f) { f.wrInt16(0x7788); },
         {0x88, 0x77, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        const std::string type = std::string("<xs:complexType name='") + c.name + "'";
        const std::string fields = std::string(">") + c.fields + "</xs:complexType>";
        const auto old = compile(schema(test::joined(test::kExtendedData, type, fields)));
        // 4660 is 0x1234 written in decimal.
        loadedSchemes()->addScheme(compile(schema(test::joined(type, " bsg:version='4660'", fields))));
        const auto converted = convertedFrom(streamWith(c.name, c.stored).get(), old);
        // The expected side files the four bytes as plain values under the same class name. Bytes
        // are compared because fieldsOf would not show fewer than 32 bits.
        EXPECT_EQ(contentOf(*converted), contentOf(*streamOf(c.name, c.converted))) << c.name;
    }
}

// The array holds only a mark, which takes no data, so its iterations never reach the end of the
// stream and the count alone would bound the walk.
TEST(Conversion, AStoredArrayOfIterationsThatReadNothingEndsOrIsRefused)
{
    // The current layout drops the array, so only the stored walk goes through its iterations.
    const auto old =
        compile(schema(std::string(test::kExtendedData) +
                       "<xs:complexType name='Hollow'><xs:element name='n' type='xs:unsignedInt' "
                       "bsg:isArrayLength='1'/><bsg:array name='n'><bsg:mark name='m'/></bsg:array>"
                       "<xs:element name='z' type='xs:int'/></xs:complexType>"));
    loadedSchemes()->addScheme(compile(
        schema("<xs:complexType name='Hollow' bsg:version='2'><xs:element name='n' type='xs:unsignedInt' "
               "bsg:isArrayLength='1'/><bsg:array name='n' bsg:deletedInVersion='2'><bsg:mark name='m'/>"
               "</bsg:array><xs:element name='z' type='xs:int'/></xs:complexType>")));
    const auto convert = [&](std::int32_t count) {
        return convertedFrom(streamOf("Hollow", {count, 9}).get(), old);
    };
    // A thousand empty iterations are still walked to the end, and z is found behind them.
    EXPECT_EQ(fieldsOf(*convert(1000)), (std::vector<std::int32_t>{1000, 9}));
    // The count is unsigned, so -1 stands for 4294967295 iterations. The walk is stopped by its
    // length, as it reads too little data to justify it.
    EXPECT_EQ(test::messageOf([&] { convert(-1); }),
              "Schema violation: too long a walk for the data it reads");
}

// The current layout drops a block around a class that the stored one holds without it: the class's
// values are passed over whole, and the walk goes on behind them.
TEST(Conversion, AClassWhoseBlockTheCurrentLayoutDropsIsPassedOverWhole)
{
    // Both schemes contain this class unchanged; only the place where it is used differs.
    const char* const part = "<xs:complexType name='WrappedPart'><xs:element name='p' type='xs:int'/>"
                             "<xs:element name='q' type='xs:int'/></xs:complexType>";
    const char* const a = "<xs:element name='a' type='xs:int' bsg:isCondition='1'/>";
    // The text also closes the complexType, so it has to come last in both layouts.
    const char* const z = "<xs:element name='z' type='xs:int'/></xs:complexType>";
    const auto old =
        compile(schema(std::string(test::kExtendedData) + part + "<xs:complexType name='Unwrapped'>" + a +
                       "<xs:element name='s' type='WrappedPart'/>" + z));
    loadedSchemes()->addScheme(
        compile(schema(std::string(part) + "<xs:complexType name='Unwrapped' bsg:version='2'>" + a +
                       "<bsg:condition name='a' bsg:conditionValue='4' bsg:deletedInVersion='2'>"
                       "<xs:element name='s' type='WrappedPart'/></bsg:condition>" +
                       z)));
    // With a at 4 the condition of the current layout would hold, yet its block is deleted, so 1
    // and 2 are dropped and 4 and 9 remain.
    const auto converted = convertedFrom(streamOf("Unwrapped", {4, 1, 2, 9}).get(), old);
    EXPECT_EQ(fieldsOf(*converted), (std::vector<std::int32_t>{4, 9}));
}
