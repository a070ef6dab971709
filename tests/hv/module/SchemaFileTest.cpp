/*
 * Checks that two schema files list the header variables just as the host's table does: the same
 * names in the same order, each with the expected type. The test walks the schema items and the
 * table side by side, so a variable missing from a schema shows as mismatches from that place on.
 * kTypes supplies the expected type, the first of each pair for HX.xsd and the second for HX.hxds.
 */
#include "host/drawing/KaDbHeaderTable.h"
#include "host/root/KaSystemServices.h"
#include "hv/module/KaHvTypes.h"
#include "hv/module/XmlDocument.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>

namespace {

// The schema type of each header type, in each schema.
const std::map<KaDbHeaderType, std::pair<const char*, const char*>> kTypes = {
    {KaDbHeaderType::kBool, {"xs:boolean", "xs:boolean"}},
    {KaDbHeaderType::kInt8, {"xs:byte", "xs:byte"}},
    {KaDbHeaderType::kUInt8, {"xs:unsignedByte", "xs:unsignedByte"}},
    {KaDbHeaderType::kInt16, {"xs:short", "xs:short"}},
    {KaDbHeaderType::kInt32, {"xs:int", "xs:int"}},
    {KaDbHeaderType::kInt64, {"xs:long", "xs:long"}},
    {KaDbHeaderType::kDouble, {"xs:double", "xs:double"}},
    {KaDbHeaderType::kString, {"xs:string", "xs:string"}},
    {KaDbHeaderType::kDateTime, {"xs:dateTime", "KaDbDate"}},
    {KaDbHeaderType::kColor, {"KaCmColor", "KaDbColor"}},
    {KaDbHeaderType::kHandle, {"KaDbHandle", "KaDbHandle"}},
    {KaDbHeaderType::kHardPointer, {"KaDbHardPointerId", "KaDbHardPointerId"}},
    {KaDbHeaderType::kHardOwnership, {"KaDbHardOwnershipId", "KaDbHardOwnershipId"}},
    {KaDbHeaderType::kPoint2d, {"KaGePoint2d", "KaGePoint2d"}},
    {KaDbHeaderType::kPoint3d, {"KaGePoint3d", "KaGePoint3d"}},
    {KaDbHeaderType::kVector3d, {"KaGeVector3d", "KaGeVector3d"}},
};

// Both schemas list the header variables in table order, with the type of their filer operation.
TEST(SchemaFiles, FollowTheHeaderTable)
{
    for (const bool data : {false, true}) {
        const KaString path = karxSystemServices()->findFile(data ? L"HX.hxds" : L"HX.xsd");
        ASSERT_FALSE(path.empty());
        const auto schema = KaHv::parseXml(KaHv::readFile(path));
        const TiXmlElement* header = nullptr;
        for (const TiXmlElement* child = schema->RootElement()->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            // The definition is found by its name attribute, not by its tag. Children may lack
            // that attribute, and a std::string must not be built from null, hence the first test.
            if (child->Attribute("name") && std::string(child->Attribute("name")) == "KaDbDatabase")
                header = child;
        }
        ASSERT_TRUE(header);
        const TiXmlElement* item = header->FirstChildElement("xs:sequence")->FirstChildElement();
        for (const KaDbHeaderVariable& variable : kadbHeaderVariables()) {
            ASSERT_TRUE(item) << variable.name;
            const std::string name(variable.name);
            // An XML name cannot begin with a digit, so a variable called 3DX would be listed as
            // _3DX.
            EXPECT_EQ(item->Attribute("name"), std::isdigit(name[0]) ? "_" + name : name);
            // at throws for a header type that kTypes does not have, so a new type has to be added
            // there before this test can pass.
            const auto [xsd, hxds] = kTypes.at(variable.type);
            const char* expected = data ? hxds : xsd;
            // Overrides kTypes in both schemas: a variable stored as a byte is expected as
            // xs:short, whatever its header type.
            if (variable.storedAsByte)
                expected = "xs:short";
            EXPECT_STREQ(item->Attribute("type"), expected) << name;
            item = item->NextSiblingElement();
        }
        // An item left over means that the schema lists more variables than the table has.
        EXPECT_FALSE(item);
    }
}

} // namespace
