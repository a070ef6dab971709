/*
 * Exports drawing data as XML under a data schema and checks which elements come out. The Xmlsave
 * tests run the registered command with queued answers to its prompts and parse the files it
 * writes. The DataSchemaWalk tests drive the filer alone: DataWalk gives it a small schema, and
 * each wr call supplies just a value, while the position in the schema decides its tag. Lengths
 * and conditions written earlier make the walk repeat or skip groups, so the order of the wr calls
 * matters as much as the values.
 */
#include "host/drawing/KaDbDictionary.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/drawing/KaEdCommand.h"
#include "hv/module/KaHvDwgFiler.h"
#include "hv/module/XmlDocument.h"
#include "tests/hv/module/ModuleFixture.h"
#include "tests/support/Errors.h"
#include "tests/support/Files.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>

using test::messageOf;

namespace {

// Lists the direct child elements in document order and keeps duplicates, so that callers can
// count repeated fields. Deeper levels, text and comments are left out.
std::vector<std::string> childTags(const TiXmlElement* element)
{
    std::vector<std::string> tags;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        tags.push_back(child->Value());
    return tags;
}

void xmlsave(KaDbDatabase* database, const KaString& handles, const KaString& path)
{
    KaDbCommandContext context(database);
    // The command takes the answers in the order they were added, so the handles must come before
    // the path. An empty first answer exports the whole database into one file.
    context.userIO()->addAnswer(handles);
    context.userIO()->addAnswer(path);
    kaedRegCmds()->lookupCmd(L"XMLSAVE")->execute(&context);
}

TEST(Xmlsave, WritesEveryClassFieldByFieldUnderTheDataSchema)
{
    test::TemporaryFolder folder;
    KaDbDatabase database;
    const auto space = kadbOpen<KaDbBlockTableRecord>(database.modelSpaceId());
    auto polyline = kaCreate<KaDbPolyline>();
    polyline->vertices = {{{0, 0}}, {{1, 0}, 0.5}};
    polyline->thickness = 2;
    for (const KaSmartPtr<KaDbEntity>& entity :
         {KaSmartPtr<KaDbEntity>(kaCreate<KaDbLine>()), KaSmartPtr<KaDbEntity>(kaCreate<KaDbArc>()),
          KaSmartPtr<KaDbEntity>(polyline), KaSmartPtr<KaDbEntity>(kaCreate<KaDbBlockReference>()),
          KaSmartPtr<KaDbEntity>(kaCreate<KaDb3dSolid>())})
        space->appendKaDbEntity(entity.get());
    auto material = kaCreate<KaDbMaterial>();
    kadbOpen<KaDbDictionary>(database.namedObjectsDictionaryId())
        ->setAt(L"ACAD_MATERIAL_DICT", material.get());

    xmlsave(&database, L"", folder.file("all.xml"));
    // The result is 0 only if xmllint finds the file well formed. Its messages are discarded, so a
    // machine without xmllint fails here too, with nothing printed to say why.
    EXPECT_EQ(
        std::system(("xmllint --noout '" + (folder.path() / "all.xml").string() + "' 2>/dev/null").c_str()),
        0);
    const auto document = KaHv::parseXml(KaHv::readFile(folder.file("all.xml")));
    const TiXmlElement* root = document->RootElement();
    EXPECT_FALSE(root->FirstAttribute());
    EXPECT_EQ(childTags(root->FirstChildElement("KaDbDatabase")).size(), 291u);
    const std::vector<std::string> tags = childTags(root);
    for (const char* tag :
         {"KaDbLine", "KaDbArc", "AcDbPolyline", "KaDbBlockReference", "KaDb3dSolid", "KaDbMaterial",
          "KaDbBlockTable", "KaDbLayerTableRecord", "KaDbDictionary", "KaDbDimStyleTableRecord"})
        EXPECT_NE(std::find(tags.begin(), tags.end(), tag), tags.end()) << tag;

    // A length makes its group repeat; a condition shows its group only when it holds.
    const TiXmlElement* written = root->FirstChildElement("AcDbPolyline");
    // The two vertices give two Bulge elements, although only one of them was given a bulge.
    // Thickness was set to 2 and appears; the extrusion was left alone, so its group is skipped.
    const auto fields = childTags(written);
    EXPECT_EQ(std::count(fields.begin(), fields.end(), "Bulge"), 2);
    EXPECT_EQ(std::count(fields.begin(), fields.end(), "Thickness"), 1);
    EXPECT_EQ(std::count(fields.begin(), fields.end(), "Extrusion"), 0);
    // Only the first dictionary in the file is examined. Its entries appear as HardId, and the
    // group for soft entries must be absent.
    const auto named = childTags(root->FirstChildElement("KaDbDictionary"));
    EXPECT_EQ(std::count(named.begin(), named.end(), "SoftId"), 0);
    EXPECT_GT(std::count(named.begin(), named.end(), "HardId"), 0);
}

TEST(Xmlsave, WritesOneFileForEachHandleAndNeedsTheClassItself)
{
    test::TemporaryFolder folder;
    KaDbDatabase database;
    auto line = kaCreate<KaDbLine>();
    kadbOpen<KaDbBlockTableRecord>(database.modelSpaceId())->appendKaDbEntity(line.get());
    // The %s in the path is replaced by the handle, which gives each object a file of its own. The
    // handles are separated by commas, and a space after the comma is accepted.
    xmlsave(&database, line->handle().ascii() + L", 7777", folder.file("d%s.xml"));
    const auto document =
        KaHv::parseXml(KaHv::readFile(folder.file("d" + line->handle().ascii().toUtf8() + ".xml")));
    // With a handle given, the file holds that one object and neither the header nor the tables.
    EXPECT_EQ(childTags(document->RootElement()), (std::vector<std::string>{"KaDbLine"}));

    // Defines KaDbEntity alone. A line is an entity, yet the export asks for KaDbLine by its exact
    // name and reports an error instead of falling back on the base class.
    test::writeFile(folder.path() / "small.hxds", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                                                  "<xs:complexType name='KaDbEntity'/></xs:schema>");
    const std::string schema = (folder.path() / "small.hxds").string();
    // The caller owns what saveDwgToXml returns, hence the delete. Here the call throws first, and
    // the delete is not reached.
    EXPECT_EQ(
        messageOf([&] { delete KaHvDwgFiler::saveDwgToXml(&database, schema.c_str(), line->objectId()); }),
        "class description is not in schema: KaDbLine");
}

// A data-schema filer at the start of the definition of "KaDbMaterial", writing under "R".
struct DataWalk {
    explicit DataWalk(const char* schemaText)
    {
        schema.Parse(schemaText);
        output.LinkEndChild(root);
        // The filer needs all three fields before the first wr call: the root where definitions
        // are looked up, the place in the schema, and the element that receives the output.
        // schemaRoot comes first because findDefinition is given only a name.
        KaHvDwgFilerImpl& state = filer->impl();
        state.schemaRoot = schema.RootElement();
        state.schemaCursor = state.findDefinition("KaDbMaterial");
        state.dataCursor = root;
    }

    decltype(KaHvDwgFiler::createObject()) filer = KaHvDwgFiler::createObject();
    TiXmlDocument schema, output;
    // The constructor links this element into output, which then owns and deletes it. It must not
    // be deleted here.
    TiXmlElement* root = new TiXmlElement("R");
};

TEST(DataSchemaWalk, ConditionsAndRepeatedGroups)
{
    DataWalk walk(
        "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:bsg='urn:b'>"
        "<xs:complexType name='KaDbMaterial'><xs:sequence>"
        "<xs:element name='N' type='xs:int' bsg:isArrayLength='1'/>"
        "<bsg:array name='N'><xs:element name='A' type='xs:int'/><xs:element name='B' "
        "type='xs:int'/></bsg:array>"
        "<bsg:condition name='N' bsg:conditionValue='!0'><xs:element name='C' type='xs:int'/></bsg:condition>"
        "<bsg:condition name='Z' bsg:conditionValue='3'><xs:element name='D' type='xs:int'/></bsg:condition>"
        "</xs:sequence></xs:complexType></xs:schema>");
    // A length of 2 and four values make two passes over A and B: 10 and 11 in the first, 12 and
    // 13 in the second.
    walk.filer->wrInt32(2);
    for (int i = 0; i < 4; ++i)
        walk.filer->wrInt32(10 + i);
    // The array consumed the length: the condition sees 0 and is skipped; "Z" was never written.
    EXPECT_EQ(messageOf([&] { walk.filer->wrInt32(99); }),
              "Schema violation: condition value \"Z\" not found");
    // The refused 99 has left no element behind; the output ends with the second B.
    EXPECT_EQ(childTags(walk.root), (std::vector<std::string>{"N", "A", "B", "A", "B"}));
}

TEST(DataSchemaWalk, LengthsAndConditionsDecideTheGroups)
{
    // N is marked as a length and M as a condition, so the walk remembers their values by name for
    // the groups further on. M is tested twice, once for anything but 0 and once for exactly 3.
    const char* const schema =
        "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:bsg='urn:b'>"
        "<xs:complexType name='KaDbMaterial'><xs:sequence>"
        "<xs:element name='N' type='xs:int' bsg:isArrayLength='1'/>"
        "<xs:element name='M' type='xs:int' bsg:isCondition='1'/>"
        "<bsg:array name='N'><xs:element name='A' type='xs:int'/></bsg:array>"
        "<bsg:condition name='M' bsg:conditionValue='!0'><xs:element name='C' type='xs:int'/>"
        "</bsg:condition>"
        "<bsg:condition name='M' bsg:conditionValue='3'><xs:element name='D' type='xs:int'/>"
        "</bsg:condition>"
        "<xs:element name='E' type='xs:int'/>"
        "</xs:sequence></xs:complexType></xs:schema>";
    struct Case {
        std::int32_t length, condition;
        std::vector<std::string> tags;
    };
    // In the first case the length 0 skips A, 5 is not 0 and admits C, and 5 is not 3 and skips D.
    // In the last case 3 satisfies both conditions, so C and D both appear.
    const Case cases[] = {
        {0, 5, {"N", "M", "C", "E"}},
        {2, 0, {"N", "M", "A", "A", "E"}},
        // Arriving with a length other than 0 makes one pass, a negative one too.
        {-1, -1, {"N", "M", "A", "E"}},
        {1, 3, {"N", "M", "A", "C", "D", "E"}},
    };
    for (const Case& c : cases) {
        DataWalk walk(schema);
        walk.filer->wrInt32(c.length);
        walk.filer->wrInt32(c.condition);
        // The calls above wrote N and M. Each further expected tag takes one value, so the case 0,
        // 5 makes two more calls, for C and E.
        for (std::size_t i = 2; i < c.tags.size(); ++i)
            walk.filer->wrInt32(std::int32_t(i));
        EXPECT_EQ(childTags(walk.root), c.tags) << c.length << " " << c.condition;
    }
}

TEST(DataSchemaWalk, AGroupRepeatedManyTimesWithoutAValueIsWalkedThrough)
{
    // Each pass finds its condition false and holds no value; the next value comes after 5000 of them.
    DataWalk walk("<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:bsg='urn:b'>"
                  "<xs:complexType name='KaDbMaterial'><xs:sequence>"
                  "<xs:element name='N' type='xs:int' bsg:isArrayLength='1'/>"
                  "<xs:element name='F' type='xs:boolean' bsg:isCondition='1'/>"
                  "<bsg:array name='N'><bsg:condition name='F' bsg:conditionValue='true'>"
                  "<xs:element name='A' type='xs:int'/></bsg:condition></bsg:array>"
                  "<xs:element name='E' type='xs:int'/>"
                  "</xs:sequence></xs:complexType></xs:schema>");
    walk.filer->wrInt32(5000);
    walk.filer->wrBool(false);
    // This one call has to get past all 5000 passes before it reaches E. A walk that nested a call
    // for each pass would go 5000 levels deep here.
    walk.filer->wrInt32(9);
    EXPECT_EQ(childTags(walk.root), (std::vector<std::string>{"N", "F", "E"}));
    EXPECT_STREQ(walk.root->LastChild()->ToElement()->GetText(), "9");
}

TEST(DataSchemaWalk, ManyItemsOfATypeWithoutValuesAreWalkedThrough)
{
    // Each item of the array is an element of its own, with nothing in it; the next value follows them.
    DataWalk walk("<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                  "<xs:complexType name='KaDbMaterial'><xs:sequence>"
                  "<xs:element name='L' type='Empty' maxOccurs='unbounded'/>"
                  "<xs:element name='E' type='xs:int'/>"
                  "</xs:sequence></xs:complexType>"
                  "<xs:complexType name='Empty'><xs:sequence/></xs:complexType></xs:schema>");
    // Sets the length of the unbounded L. No element is written for the number itself, unlike N in
    // the schemas above.
    walk.filer->wrInt32(5000);
    walk.filer->wrInt32(9);
    const std::vector<std::string> tags = childTags(walk.root);
    // The total is made up of 5001 elements L and one E, all of them present once the 9 has been
    // written.
    ASSERT_EQ(tags.size(), 5002u);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), "L"), 5001);
    EXPECT_EQ(tags.back(), "E");
    EXPECT_STREQ(walk.root->LastChild()->ToElement()->GetText(), "9");
}

} // namespace
