/*
 * Runs the HVSAVE and HVLOAD commands, and the module's saveToXml and loadFromXml below them, on
 * small drawings built in the test. Command tests queue their answers beforehand, so the order of
 * the answers has to match the order of the prompts. What a save writes into a temporary folder is
 * checked from outside by xmllint and from inside by parsing it again with KaHv::parseXml and
 * walking the elements. Load tests either read back a file just saved and compare header values,
 * or feed in short handwritten documents whose schema or markup must be refused. Errors are
 * compared by result code or by exact message.
 */
#include "host/drawing/KaDbDictionary.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/drawing/KaEdCommand.h"
#include "host/root/KaRxDictionary.h"
#include "host/root/KaSystemServices.h"
#include "hv/module/KaHvCommands.h"
#include "hv/module/KaHvModuleImpl.h"
#include "hv/module/XmlDocument.h"
#include "hv/module/XmlText.h"

#include "tests/hv/module/ModuleFixture.h"
#include "tests/support/Errors.h"
#include "tests/support/Files.h"

#include <tinyxml.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>

using test::messageOf;
using test::resultOf;

namespace {

KaHvModule& module()
{
    // HX_Hv must be loaded under this name before the call, since the result of the cast is
    // dereferenced at once.
    return *dynamic_cast<KaHvModule*>(karxDynamicLinker()->getModule(L"HX_Hv").get());
}

std::vector<std::string> childTags(const TiXmlElement* element)
{
    // Takes direct children only, in document order and with repeats kept, so tests can compare
    // order and number. FirstChildElement and NextSiblingElement step over text and comments.
    std::vector<std::string> tags;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        tags.push_back(child->Value());
    return tags;
}

// Runs a command with the given answers; the prompts it asked.
std::vector<KaString> run(const wchar_t* name, KaDbDatabase* database, std::vector<KaString> answers)
{
    // The answers are queued before the command starts because execute runs it to its end within
    // this one call.
    KaDbCommandContext context(database);
    for (auto& answer : answers)
        context.userIO()->addAnswer(std::move(answer));
    // The name must be registered, as the looked-up command is used at once. An error thrown by
    // the command leaves through here to the caller, which is how resultOf gets to see it; no
    // prompts are returned then.
    kaedRegCmds()->lookupCmd(name)->execute(&context);
    return context.userIO()->prompts();
}

// Loads a file into a drawing with the load command, whose path is left as it was.
void loadFrom(const KaString& file, KaDbDatabase& target)
{
    const KaSmartPtr<_hvload_cmd> load = dynamic_cast<_hvload_cmd*>(kaedRegCmds()->lookupCmd(L"HVLOAD"));
    // The path is kept in the registered command object and so outlasts this call. Putting the old
    // one back keeps one test from changing what a later HVLOAD starts with.
    const KaString previous = load->path();
    load->setPath(file);
    // No answer is queued, because the file comes from the path set on the command.
    run(L"HVLOAD", &target, {});
    load->setPath(previous);
}

// Judges by the exit status of xmllint alone. Without that tool in the search path the shell also
// returns a nonzero status, so a good file would then count as ill-formed. The single quotes keep
// a path with blanks in one piece, so the path itself must hold no single quote.
bool wellFormed(const std::filesystem::path& file)
{
    const std::string command = "xmllint --noout '" + file.string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// A drawing with a line on a layer of its own, an arc on whatever layer it starts with, and an
// extension dictionary on the line. The database is declared first and is therefore destroyed
// last, after the pointers to the entities in it.
struct Drawing {
    KaDbDatabase database;
    KaSmartPtr<KaDbLine> line = kaCreate<KaDbLine>();
    KaSmartPtr<KaDbArc> arc = kaCreate<KaDbArc>();

    Drawing()
    {
        auto layer = kaCreate<KaDbLayerTableRecord>();
        // The name mixes the characters that XML must escape with letters outside ASCII, so a
        // writer that copied names unescaped would give an ill-formed file.
        layer->setName(L"<Wände & \"Türen\">");
        const KaDbObjectId layerId = kadbOpen<KaDbLayerTable>(database.layerTableId())->add(layer.get());
        auto block = kadbOpen<KaDbBlockTableRecord>(database.modelSpaceId());
        line->setLayer(layerId);
        line->setLinetype(database.continuousLinetype());
        // Three different values, one with a fraction, so that swapped coordinates would show. The
        // 2.5 is looked up later as the text of EndPoint's Y.
        line->endPoint = {1, 2.5, -3};
        block->appendKaDbEntity(line.get());
        block->appendKaDbEntity(arc.get());
        // Gives the line something to own: a save by the line's handle has to write this
        // dictionary right after the line.
        line->createExtensionDictionary();
    }
};

TEST(Hvsave, AsksWithItsPromptsAndWritesTheWholeDrawing)
{
    test::TemporaryFolder folder;
    Drawing drawing;
    // The words xsd and strip are options that lead back to the main prompt, and xsd first asks
    // for a path of its own. Four answers thus make four prompts, three of them the main one, and
    // only the last answer is the file to write.
    const std::vector<KaString> prompts =
        run(L"HVSAVE", &drawing.database, {L"xsd", L"HX.xsd", L"strip", folder.file("all.xml")});
    EXPECT_EQ(prompts, (std::vector<KaString>{L"Enter path to save file to[handle/xsd/strip]:",
                                              L"Enter path to XSD file:",
                                              L"Enter path to save file to[handle/xsd/strip]:",
                                              L"Enter path to save file to[handle/xsd/strip]:"}));
    const auto document = KaHv::parseXml(KaHv::readFile(folder.file("all.xml")));
    const TiXmlElement* root = document->RootElement();
    EXPECT_STREQ(root->Value(), "HalvexDrawing");
    // After strip the root has no namespace attribute and the schema is gone, so the header is the
    // first child. Without strip the root starts with xmlns:xs and xs:schema.
    EXPECT_FALSE(root->FirstAttribute());
    const std::vector<std::string> tags = childTags(root);
    // An assertion rather than an expectation, since front and back below need a list that is not
    // empty.
    ASSERT_GE(tags.size(), 3u);
    EXPECT_EQ(tags.front(), "KaDbDatabase");
    EXPECT_EQ(tags.back(), "HandlesDecoding");
    // A save of the whole drawing fills the header element. A save by handles leaves the same
    // element empty, so this count tells the two kinds of save apart.
    EXPECT_EQ(childTags(root->FirstChildElement("KaDbDatabase")).size(), 291u);
    // Every table and its records, the blocks and their entities, the dictionaries.
    for (const char* tag : {"KaDbBlockTable", "KaDbLayerTable", "KaDbBlockTableRecord", "KaDbLine", "KaDbArc",
                            "KaDbLayerTableRecord", "KaDbDictionary", "KaDbLinetypeTableRecord"})
        EXPECT_NE(std::find(tags.begin(), tags.end(), tag), tags.end()) << tag;
    EXPECT_TRUE(wellFormed(folder.path() / "all.xml"));
}

// Whether xmllint takes `object` for a valid value of the schema's type for its class, or for the nearest
// ancestor class that has one.
bool fitsItsType(const TiXmlElement& object, const std::string& schema, const test::TemporaryFolder& folder)
{
    const KaRxClass* rxClass =
        kaQuery<KaRxClass>(karxClassDictionary()->getAt(KaString(object.Value()))).get();
    // A plain text search that relies on the schema writing its names in double quotes. The
    // closing quote is part of the search, so KaDbLine is not taken as found where only
    // KaDbLinetypeTableRecord is defined.
    auto named = [&](const KaRxClass* c) {
        return schema.find("name=\"" + c->name().toUtf8() + "\"") != std::string::npos;
    };
    // Climbs from the object's class to its parents until the schema defines one of them. It ends
    // with null when no ancestor is defined or the class was not found at all, and the object then
    // counts as not fitting.
    while (rxClass && !named(rxClass))
        rxClass = rxClass->myParent();
    if (!rxClass)
        return false;
    std::string withRoot = schema;
    // xmllint validates a document against a global element, so one is added that has the object's
    // tag and the type found above. It must go inside the schema, just before its last closing
    // tag; if that tag were not spelled with the xs prefix, rfind would give npos and insert would
    // throw.
    withRoot.insert(withRoot.rfind("</xs:schema>"), std::string("<xs:element name=\"") + object.Value() +
                                                        "\" type=\"" + rxClass->name().toUtf8() + "\"/>");
    test::writeFile(folder.path() / "root.xsd", withRoot);
    // Prints this element alone, which makes it the root of a document of its own. Both files are
    // overwritten on the next call, so the calls must not overlap.
    TiXmlPrinter printer;
    object.Accept(&printer);
    test::writeFile(folder.path() / "object.xml", printer.Str());
    const std::string command = "xmllint --noout --schema '" + (folder.path() / "root.xsd").string() + "' '" +
                                (folder.path() / "object.xml").string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

TEST(Hvsave, EveryObjectIsAValueOfItsSchemaType)
{
    test::TemporaryFolder folder;
    Drawing drawing;
    auto space = kadbOpen<KaDbBlockTableRecord>(drawing.database.modelSpaceId());
    auto reference = kaCreate<KaDbBlockReference>();
    auto polyline = kaCreate<KaDbPolyline>();
    auto solid = kaCreate<KaDb3dSolid>();
    // One vertex, so that the polyline's list of vertices is not empty when it is held against the
    // schema.
    polyline->vertices.push_back({{1, 2}, 0.5, 0, 0});
    for (KaDbEntity* entity : std::array<KaDbEntity*, 3>{reference.get(), polyline.get(), solid.get()})
        space->appendKaDbEntity(entity);
    run(L"HVSAVE", &drawing.database, {folder.file("all.xml")});
    // The schema is looked up through the host's file search and not taken from the saved
    // document, so the objects are held against the file itself.
    const std::string schema =
        test::readFile(std::filesystem::path(karxSystemServices()->findFile(L"HX.xsd").toUtf8()));
    const auto document = KaHv::parseXml(KaHv::readFile(folder.file("all.xml")));
    // Holds the tags already seen, so only the first object of a class is validated and xmllint is
    // not started for every record. The test for the three special tags stands before the insert,
    // and its short circuit keeps them out of the set and out of the final count.
    std::set<std::string> checked;
    for (const TiXmlElement* object = document->RootElement()->FirstChildElement(); object;
         object = object->NextSiblingElement()) {
        const std::string tag = object->Value();
        // The dates of the header are padded with blanks, which no date type admits.
        if (tag == "xs:schema" || tag == "KaDbDatabase" || tag == "HandlesDecoding" ||
            !checked.insert(tag).second)
            continue;
        EXPECT_TRUE(fitsItsType(*object, schema, folder)) << tag;
    }
    // Without this the test would pass even if the save wrote no objects and the loop had nothing
    // to check.
    EXPECT_GE(checked.size(), 10u);
}

TEST(Hvsave, WritesOneFileForEachHandleWithItsNames)
{
    test::TemporaryFolder folder;
    Drawing drawing;
    // The list is untidy on purpose: blanks around the entries, an unknown handle in the middle
    // and no blank after the second comma. The unknown entry must be dropped without harm to its
    // neighbours.
    const KaString handles =
        L" " + drawing.line->handle().ascii() + L" , FFFF ," + drawing.arc->handle().ascii();
    // The %s in the path is replaced by the handle, so an object with the handle 2A would be
    // written to o2A.xml.
    run(L"HVSAVE", &drawing.database, {L"handle", handles, folder.file("o%s.xml")});
    for (const auto& object : {KaDbObjectPtr(drawing.line), KaDbObjectPtr(drawing.arc)}) {
        const auto file = folder.path() / ("o" + object->handle().ascii().toUtf8() + ".xml");
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_TRUE(wellFormed(file));
        const auto document = KaHv::parseXml(KaHv::readFile(KaString(file.string())));
        const TiXmlElement* root = document->RootElement();
        EXPECT_STREQ(root->FirstAttribute()->Name(), "xmlns:xs");
        EXPECT_EQ(childTags(root).at(0), "xs:schema");
        // The header element is still written for a save by handles, but without any values in it.
        EXPECT_FALSE(root->FirstChildElement("KaDbDatabase")->FirstChildElement());
        const TiXmlElement* decoding = root->FirstChildElement("HandlesDecoding");
        // The first of the three entries names the object's layer. For the line that name is full
        // of markup characters, so equality after parsing also shows that they were escaped and
        // read back unchanged.
        ASSERT_EQ(childTags(decoding).size(), 3u);
        EXPECT_STREQ(decoding->FirstChildElement()->Attribute("name"),
                     kaQuery<KaDbEntity>(object)->layer().toUtf8().c_str());
    }
    // The line owns its extension dictionary, which follows it.
    const auto lineDocument =
        KaHv::parseXml(KaHv::readFile(folder.file("o" + drawing.line->handle().ascii().toUtf8() + ".xml")));
    // The first two tags are the schema and the empty header, so the comparison starts at the
    // third.
    const auto tags = childTags(lineDocument->RootElement());
    EXPECT_EQ(std::vector<std::string>(tags.begin() + 2, tags.end()),
              (std::vector<std::string>{"KaDbLine", "KaDbDictionary", "HandlesDecoding"}));
    const TiXmlElement* end =
        lineDocument->RootElement()->FirstChildElement("KaDbLine")->FirstChildElement("EndPoint");
    EXPECT_EQ(childTags(end), (std::vector<std::string>{"X", "Y", "Z"}));
    EXPECT_STREQ(end->FirstChildElement("Y")->GetText(), "2.5");
}

TEST(Hvsave, UnknownHandlesOnlyMeanTheWholeDrawing)
{
    test::TemporaryFolder folder;
    Drawing drawing;
    // FFFF is unknown and the other entries are blank, so no handle remains. The command then
    // saves as if none had been asked for, which shows in the filled header; the path needs no %s
    // in this case.
    run(L"HVSAVE", &drawing.database, {L"handle", L"FFFF, ,", folder.file("w.xml")});
    const auto document = KaHv::parseXml(KaHv::readFile(folder.file("w.xml")));
    EXPECT_EQ(childTags(document->RootElement()->FirstChildElement("KaDbDatabase")).size(), 291u);
}

TEST(Hvsave, ThePathIsNeverAFormat)
{
    test::TemporaryFolder folder;
    Drawing drawing;
    const KaString handle = drawing.line->handle().ascii();
    // With handles given, the path may hold one place for the handle, written %s or %ls, and %%
    // for a percent sign. Another conversion such as %n, or a second %s, is refused with
    // eInvalidInput.
    EXPECT_EQ(resultOf([&] {
                  run(L"HVSAVE", &drawing.database, {L"handle", handle, folder.file("%n.xml")});
              }),
              eInvalidInput);
    EXPECT_EQ(resultOf([&] {
                  run(L"HVSAVE", &drawing.database, {L"handle", handle, folder.file("%s%s.xml")});
              }),
              eInvalidInput);
    // Without handles there is nothing to put into the path, and even %% is refused, here with a
    // different code, eInvalidIndex.
    EXPECT_EQ(resultOf([&] { run(L"HVSAVE", &drawing.database, {folder.file("%s.xml")}); }), eInvalidIndex);
    EXPECT_EQ(resultOf([&] { run(L"HVSAVE", &drawing.database, {folder.file("100%%.xml")}); }),
              eInvalidIndex);
    // The accepted form: %% turns into one percent sign and %ls into the handle, so the handle 2A
    // would give 100%-2A.xml.
    run(L"HVSAVE", &drawing.database, {L"handle", handle, folder.file("100%%-%ls.xml")});
    EXPECT_TRUE(std::filesystem::exists(folder.path() / ("100%-" + handle.toUtf8() + ".xml")));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()) == false);
}

TEST(Hvsave, AFailedSaveLeavesTheFileAsItWas)
{
    test::TemporaryFolder folder;
    Drawing drawing;
    test::writeFile(folder.path() / "kept.xml", "old");
    // Any code but eOk will do, as the point is the old text afterwards. A save that emptied its
    // target before finding that the schema is missing would fail here.
    EXPECT_NE(resultOf([&] {
                  run(L"HVSAVE", &drawing.database, {L"xsd", L"missing.xsd", folder.file("kept.xml")});
              }),
              eOk);
    EXPECT_EQ(test::readFile(folder.path() / "kept.xml"), "old");
}

TEST(SaveToXml, AnOwnershipCycleEndsButTwoOwnersWriteAnObjectTwice)
{
    KaDbDatabase database;
    auto first = kaCreate<KaDbDictionary>(), second = kaCreate<KaDbDictionary>();
    auto shared = kaCreate<KaDbDictionary>();
    for (auto* dictionary : {first.get(), second.get(), shared.get()}) {
        // A hard owner owns its entries, which is what makes a save follow them to the next
        // dictionary.
        dictionary->setHardOwner(true);
        database.addKaDbObject(dictionary, database.namedObjectsDictionaryId());
    }
    first->setAt(L"next", second->objectId());
    second->setAt(L"back", first->objectId());
    first->setAt(L"shared", shared->objectId());
    second->setAt(L"shared", shared->objectId());
    // saveToXml hands over a bare pointer that the caller has to delete, so it goes straight into
    // a unique_ptr. The entry back leads to first again and is not followed, or the walk would
    // never end; the count stays at four.
    const std::unique_ptr<TiXmlDocument> document(module().saveToXml(&database, "HX.xsd", first->objectId()));
    const auto tags = childTags(document->RootElement());
    // first; then second and shared, which first owns; then shared again, which second owns.
    EXPECT_EQ(std::vector<std::string>(tags.begin() + 2, tags.end()),
              (std::vector<std::string>(4, "KaDbDictionary")));
}

TEST(SaveToXml, ValuesBeyondTheSchemaAreRefused)
{
    test::TemporaryFolder folder;
    // The schema knows a single property for objects, Handle, and none for the header. Both the
    // model space and the header have more to write than that, and must fail rather than be cut
    // short.
    test::writeFile(folder.path() / "small.xsd",
                    "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                    "<xs:complexType name='KaDbObject'><xs:sequence>"
                    "<xs:element name='Handle' type='KaDbHandle'/></xs:sequence></xs:complexType>"
                    "<xs:complexType name='KaDbDatabase'><xs:sequence/></xs:complexType></xs:schema>");
    KaDbDatabase database;
    const std::string path = (folder.path() / "small.xsd").string();
    // The delete only matters if no error is thrown; it then frees the document that the call
    // returned.
    EXPECT_EQ(messageOf([&] { delete module().saveToXml(&database, path.c_str(), database.modelSpaceId()); }),
              "Schema violation: data request past the end of the schema");
    EXPECT_EQ(messageOf([&] { delete module().saveToXml(&database, path.c_str(), KaDbObjectId::kNull); }),
              "Schema violation: data request past the end of the schema");
    // Here the header's type is missing altogether, which is a different failure from a type that
    // is too short, and has its own message.
    test::writeFile(folder.path() / "headless.xsd",
                    "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                    "<xs:complexType name='KaDbObject'><xs:sequence/></xs:complexType></xs:schema>");
    const std::string headless = (folder.path() / "headless.xsd").string();
    EXPECT_EQ(messageOf([&] { delete module().saveToXml(&database, headless.c_str(), KaDbObjectId::kNull); }),
              "Schema violation: property not found");
}

TEST(Hvload, HeaderValuesSurviveSaveAndLoad)
{
    test::TemporaryFolder folder;
    Drawing drawing;
    KaDbHeader& header = drawing.database.header();
    header.put("TDINDWG", KaTimeStamp(2, 500));
    header.put("TDCREATE", KaTimeStamp(KaTimeStamp::Calendar{2024, 3, 5, 7, 4, 9, 250}));
    header.put("CECOLOR", KaCmColor(0xC2102030));
    auto named = KaCmColor(0xC2405060);
    named.setNames(L"Rot <1>", L"B\u00fccher");
    header.put("DIMCLRD", named);
    // A header value is a variant, so the casts here and below choose which alternative is stored.
    // A bare 12 would be an int.
    header.put("DIMZIN", std::uint8_t(12));
    header.put("MENUNAME", KaString(L"men\u00fc & <x>"));
    header.put("LTSCALE", 0.125);
    header.put("EXTMAX", KaGePoint3d(1, 2.5, -3));
    header.put("REQUIREDVERSIONS", std::int64_t(-5));
    run(L"HVSAVE", &drawing.database, {folder.file("h.xml")});
    EXPECT_TRUE(wellFormed(folder.path() / "h.xml"));
    const std::string text = test::readFile(folder.path() / "h.xml");
    // Month, day, hour and minute are padded with a blank to two places, while the seconds are not
    // padded and carry the milliseconds as a fraction: 9 s and 250 ms become 9.25.
    EXPECT_NE(text.find("<TDCREATE>2024- 3- 5T 7: 4:9.25</TDCREATE>"), std::string::npos);

    KaDbDatabase target(false);
    loadFrom(folder.file("h.xml"), target);
    const auto variables = kadbHeaderVariables();
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const KaDbHeaderValue& a = drawing.database.header().at(i);
        const KaDbHeaderValue& b = target.header().at(i);
        // Ids from two databases are compared by their handles, since each belongs to its own
        // database. If the loaded value were of another alternative, std::get would throw and fail
        // the test.
        if (const auto* id = std::get_if<KaDbObjectId>(&a)) {
            EXPECT_EQ(id->handle(), std::get<KaDbObjectId>(b).handle()) << variables[i].name;
        } else if (variables[i].type != KaDbHeaderType::kHandle) {
            EXPECT_EQ(a, b) << variables[i].name;
        }
    }
    EXPECT_EQ(target.handseed(), drawing.database.handseed());
}

TEST(Hvload, TextsOfBlanksAloneSurviveSaveAndLoad)
{
    test::TemporaryFolder folder;
    Drawing drawing;
    // The vertical tab and the form feed are blanks to the parser too.
    const KaString texts[] = {L"  ", L"\t", L" \r\n", L"\n\tx ", L"\v", L" \f"};
    const char* names[] = {"MENUNAME", "PROJECTNAME", "HYPERLINKBASE", "STYLESHEET", "DIMPOST", "DIMAPOST"};
    for (std::size_t i = 0; i < std::size(names); ++i)
        drawing.database.header().put(names[i], texts[i]);
    run(L"HVSAVE", &drawing.database, {folder.file("h.xml")});
    KaDbDatabase target(false);
    loadFrom(folder.file("h.xml"), target);
    const auto variables = kadbHeaderVariables();
    for (std::size_t i = 0; i < variables.size(); ++i) {
        if (std::find(std::begin(names), std::end(names), variables[i].name) != std::end(names)) {
            EXPECT_EQ(target.header().at(i), drawing.database.header().at(i)) << variables[i].name;
        }
    }
    // Only contents of blanks alone change, and only as the parser reads them.
    const auto parsed = KaHv::parseXml("<a><b> &#x09;&#10;</b><c>&#x41;</c><d> x </d><e></e><f/></a>", true);
    const TiXmlElement* root = parsed->RootElement();
    EXPECT_STREQ(root->FirstChildElement("b")->GetText(), " \t\n");
    EXPECT_STREQ(root->FirstChildElement("c")->GetText(), "A");
    EXPECT_STREQ(root->FirstChildElement("d")->GetText(), " x ");
    EXPECT_EQ(root->FirstChildElement("e")->GetText(), nullptr);
    EXPECT_EQ(root->FirstChildElement("f")->GetText(), nullptr);
}

// Types nested in turn, each holding the next `width` times and no value, the last one empty.
std::string stretchingTypes(int levels, int width)
{
    std::string types;
    for (int level = 0; level < levels; ++level) {
        // Each level multiplies the ways down by the width. With 2 levels and a width of 3, T0
        // holds T1 three times and T1 holds T2 three times, which makes 9 ways to the empty T2,
        // from only three types.
        types += "<xs:complexType name='T" + std::to_string(level) + "'><xs:sequence>";
        for (int i = 0; i < width; ++i)
            types += "<xs:element name='E' type='T" + std::to_string(level + 1) + "'/>";
        types += "</xs:sequence></xs:complexType>";
    }
    return types + "<xs:complexType name='T" + std::to_string(levels) + "'><xs:sequence/></xs:complexType>";
}

TEST(Hvload, SchemasThatStretchTheWalkAreRefused)
{
    // The schema comes with the document: its types may hold themselves, directly or through a base, or
    // hold so many types without a value that looking for the first value would never end (4^40 here).
    const struct {
        std::string types;
        const char* message;
    } cases[] = {
        {"<xs:complexType name='T0'><xs:sequence><xs:element name='Again' type='T0'/></xs:sequence>"
         "</xs:complexType>",
         "Schema violation: types nested too deeply"},
        {"<xs:complexType name='T0'><xs:complexContent><xs:extension base='T0'/></xs:complexContent>"
         "</xs:complexType>",
         "Schema violation: types nested too deeply"},
        {stretchingTypes(40, 4), "Schema violation: the walk to the next value is too long"},
    };
    for (const auto& c : cases) {
        const std::string text = "<HalvexDrawing><xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                                 "<xs:complexType name='KaDbDatabase'><xs:sequence>"
                                 "<xs:element name='First' type='T0'/></xs:sequence></xs:complexType>" +
                                 c.types +
                                 "</xs:schema><KaDbDatabase><First/></KaDbDatabase></HalvexDrawing>";
        // The document is itself nested only a few levels deep, so parsing succeeds and the
        // refusal must come from the walk through the types.
        const auto document = KaHv::parseXml(text);
        // A new database for each case, so that nothing a refused load left behind can reach the
        // next one.
        KaDbDatabase database(false);
        EXPECT_EQ(messageOf([&] { module().loadFromXml(document.get(), &database); }), c.message);
    }
}

TEST(Hvload, RefusesDocumentsWithoutASchemaOrTooDeep)
{
    KaDbDatabase database(false);
    const auto plain = KaHv::parseXml("<HalvexDrawing><KaDbDatabase/></HalvexDrawing>");
    EXPECT_EQ(resultOf([&] { module().loadFromXml(plain.get(), &database); }), eInvalidInput);
    // A schema without the header's definition is a schema violation, as on saving.
    const auto undefined =
        KaHv::parseXml("<HalvexDrawing><xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                       "<xs:complexType name='KaDbObject'><xs:sequence/></xs:complexType>"
                       "</xs:schema><KaDbDatabase/></HalvexDrawing>");
    EXPECT_EQ(messageOf([&] { module().loadFromXml(undefined.get(), &database); }),
              "Schema violation: property not found");

    auto repeated = [](std::string_view piece, int times = 300) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    // The limit on depth lies between the 200 levels that are accepted and the 300 that are
    // refused below.
    const std::string nested = repeated("<a>"), closings = repeated("</a>");
    // Markup that the parser reads otherwise than a plain scan would must not hide the depth.
    const struct {
        // Most cases would fool a simple count of tags. With 300 stray end tags in front, a count
        // that went below zero would start at -300 and be back at 0 after 300 start tags, while
        // the parser is 300 levels deep. Likewise, taking a comment's opening for its end as well
        // would let the end tag inside it cancel the start tag before it.
        std::string text;
        KaResult result;
    } cases[] = {
        {repeated("<a x='>'>"), eInvalidInput},
        {nested + closings, eInvalidInput},
        {repeated("<a>", 200) + repeated("</a>", 200), eOk},
        {"<a><!-- <b> --><![CDATA[<c>]]></a>", eOk},
        {"<?xml version=\"1.0\" encoding='UTF-8'?><a/>", eOk},
        {"<a><b></a>", eInvalidInput},
        // End tags before the root close nothing.
        {closings + nested + closings, eInvalidInput},
        // A processing instruction ends at its first '>'.
        {"<?p >" + nested + "?>" + closings, eInvalidInput},
        // A comment's end is looked for after its start.
        {repeated("<a><!--></a>-->") + closings, eInvalidInput},
        // Markup that is no element ends at its first '>', quotes or not.
        {"< q='>" + nested + "'>" + closings, eInvalidInput},
        // A declaration whose quotes could be read two ways.
        {"<?xml v=\"a version='\" ?>" + nested + "'?>" + closings, eInvalidInput},
    };
    // Only the first 40 characters name the case in a failure, as the texts run to hundreds of
    // repeated tags.
    for (const auto& c : cases)
        EXPECT_EQ(resultOf([&] { KaHv::parseXml(c.text); }), c.result) << c.text.substr(0, 40);
}

} // namespace

TEST(XmlText, IntegersAreReadAsLongIntegers)
{
    // Leading blanks are skipped, one sign is taken, and reading stops at the first character that
    // is no digit. In "+-3" that is the second sign, so no digit is read and the result is 0.
    // Numbers out of range end at the nearer limit instead of wrapping. The lowest value is taken
    // from numeric_limits because its digits without the sign do not fit a long long.
    const std::pair<const char*, long long> cases[] = {
        {"42", 42},
        {"+42", 42},
        {"\t\n -7", -7},
        {"12ab", 12},
        {"+-3", 0},
        {"none", 0},
        {"99999999999999999999", std::numeric_limits<long long>::max()},
        {"-9223372036854775808", std::numeric_limits<long long>::min()},
        {"-99999999999999999999", std::numeric_limits<long long>::min()},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(KaHv::parseInteger(text), value) << text;
}
