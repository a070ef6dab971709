/*
 * Writes a set of values as XML under a small schema, reads them back from the text and compares
 * them. aim places a filer on the definition T for either direction, after which write and read
 * have to make matching calls in the order of the schema's elements, because a value gets its tag
 * from the filer's place in the schema. The round trip runs with 0, 1 and 3 ids, as the unbounded
 * list is the part that varies in length.
 */
#include "hv/module/KaHvXmlFiler.h"
#include "hv/module/XmlDocument.h"
#include "tests/hv/module/ModuleFixture.h"

#include <tinyxml.h>

namespace {

// A restricted value, a value of a named type whose content starts with an unbounded array, and a choice
// of a point.
constexpr const char* kSchema =
    "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
    "<xs:complexType name='Ids'><xs:sequence>"
    "<xs:element name='Id' type='KaDbSoftPointerId' minOccurs='0' maxOccurs='unbounded'/>"
    "<xs:element name='After' type='xs:int'/></xs:sequence></xs:complexType>"
    "<xs:complexType name='At'><xs:sequence><xs:element name='P' type='KaGePoint3d'/></xs:sequence>"
    "</xs:complexType>"
    "<xs:complexType name='KaDbEmptyData'/>"
    "<xs:complexType name='KaGePoint3d'><xs:sequence><xs:element name='X' type='xs:double'/>"
    "<xs:element name='Y' type='xs:double'/><xs:element name='Z' type='xs:double'/></xs:sequence>"
    "</xs:complexType>"
    "<xs:simpleType name='Small'><xs:restriction base='xs:short'><xs:maxInclusive value='9'/>"
    "</xs:restriction></xs:simpleType>"
    "<xs:complexType name='T'><xs:sequence><xs:element name='Before' type='xs:int'/>"
    "<xs:element name='Kind' type='Small'/>"
    "<xs:element name='List' type='Ids'/>"
    "<xs:choice><xs:element name='None' type='KaDbEmptyData'/><xs:element name='Where' type='At'/>"
    "</xs:choice><xs:element name='Last' type='xs:string'/></xs:sequence></xs:complexType>"
    "</xs:schema>";

struct Values {
    std::int32_t before = 0;
    // 16 bits wide because the schema's Small restricts xs:short; wrInt16 and rdInt16 match it.
    std::int16_t kind = 0;
    std::vector<KaDbHandle> ids;
    std::int32_t after = 0;
    KaGePoint3d point;
    KaString last;
};

void aim(KaHvXmlFiler& filer, const TiXmlDocument& schema, TiXmlElement* element, bool writing)
{
    // Set before findDefinition, which is given only a name to search for. The filer merely points
    // into the schema and the data document, so both have to outlive it.
    filer.schemaRoot = const_cast<TiXmlElement*>(schema.RootElement());
    filer.schemaCursor = filer.findDefinition("T");
    filer.dataCursor = element;
    filer.writing = writing;
}

std::string write(KaDbDatabase& database, const TiXmlDocument& schema, const Values& values)
{
    TiXmlDocument document;
    // Owned by the document once linked, so it is not deleted here.
    auto* element = new TiXmlElement("T");
    document.LinkEndChild(element);
    KaHvXmlFiler filer;
    aim(filer, schema, element, true);
    filer.wrInt32(values.before);
    filer.wrInt16(values.kind);
    // The number of ids goes first and has no element of its own; it tells the filer how often to
    // repeat Id. With 0 the next value goes straight to After.
    filer.wrInt32(std::int32_t(values.ids.size()));
    for (const KaDbHandle& handle : values.ids)
        filer.wrSoftPointerId(database.getKaDbObjectId(handle, true));
    filer.wrInt32(values.after);
    // Picks the second alternative of the choice, counting from 0: index 0 is None, index 1 is
    // Where. The writer passes the type name At, while the reader below gets the element name
    // Where.
    filer.wrSubobject(1, "At");
    filer.wrPoint3d(values.point);
    filer.wrString(values.last);
    return KaHv::printXml(document);
}

Values read(KaDbDatabase& database, const TiXmlDocument& schema, const std::string& text)
{
    const auto document = KaHv::parseXml(text);
    KaHvXmlFiler filer;
    // Reading turns handles into ids, and an id belongs to a database, so the filer must know
    // which one before the first id is read.
    filer.targetDatabase = &database;
    aim(filer, schema, document->RootElement(), false);
    Values values;
    values.before = filer.rdInt32();
    values.kind = filer.rdInt16();
    // rdInt32 answers the number of Id elements present, in the place where write gave the count.
    // For an empty list it is 0 and the loop does not run.
    for (std::int32_t count = filer.rdInt32(); count > 0; --count)
        values.ids.push_back(filer.rdSoftPointerId().handle());
    values.after = filer.rdInt32();
    // Starts at a value that is no valid index, so the check for 1 proves that rdSubobject set it.
    std::int32_t index = -1;
    EXPECT_STREQ(filer.rdSubobject(index), "Where");
    EXPECT_EQ(index, 1);
    values.point = filer.rdPoint3d();
    values.last = filer.rdString();
    return values;
}

TEST(XmlFiler, ReadsBackWhatItWrote)
{
    const auto schema = KaHv::parseXml(kSchema);
    for (const std::vector<KaDbHandle>& ids : {std::vector<KaDbHandle>{}, {0x2A}, {0x2A, 0x2B, 0x2C}}) {
        KaDbDatabase database(false);
        // The kind of 4 stays within the limit of 9 that Small sets.
        const Values values{7, 4, ids, -9, {1, 2.5, -3}, L"end"};
        const std::string text = write(database, *schema, values);
        const Values back = read(database, *schema, text);
        EXPECT_EQ(back.before, 7) << text;
        EXPECT_EQ(back.kind, 4) << text;
        // Looks at the text itself, because a restricted value written in some other form might
        // still be read back as 4.
        EXPECT_NE(text.find("<Kind>4</Kind>"), std::string::npos) << text;
        EXPECT_EQ(back.ids, ids) << text;
        EXPECT_EQ(back.after, -9) << text;
        EXPECT_EQ(back.point, values.point) << text;
        EXPECT_EQ(back.last, L"end") << text;
    }
}

} // namespace
