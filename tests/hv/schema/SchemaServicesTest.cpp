/*
 * Exercises schema registration and conversion through two routes, the free karx functions and the
 * manager published in the service dictionary, and checks both against one shared list of loaded
 * schemes. That list outlives a single call, so the tests compare schemeCount with a value taken
 * beforehand instead of with a fixed number. Each test that needs files writes them into its own
 * temporary folder. A source document ends in .hxds and its compiled form in .hsbf, and the two
 * stand for the same scheme when they share a path and base name.
 */
#include "host/root/KaRxDictionary.h"
#include "hv/schema/KaHvSchemaManager.h"
#include "hv/schema/SchemaManagerImpl.h"
#include "tests/hv/schema/SchemaFixture.h"
#include "tests/support/Errors.h"
#include "tests/support/FailingServices.h"
#include "tests/support/Files.h"

namespace {

// Looks the manager up in the dictionary again at each call, so a test sees the instance published
// at that moment.
KaSmartPtr<SchemaManagerImpl> loadedSchemes()
{
    return kaCast<SchemaManagerImpl>(karxServiceDictionary()->getAt(L"KARX_SCHEMA_MANAGER"));
}

// The smallest useful document: one class with one int element. The class name is what getPosition
// is asked for once the document is registered.
const char* const kDocument = "<xs:schema xmlns:xs='x'><xs:complexType name='Registered'>"
                              "<xs:element name='a' type='xs:int'/></xs:complexType></xs:schema>";

} // namespace

TEST(SchemaServices, ArePublishedWhileTheModuleIsInitialized)
{
    for (const wchar_t* key : {L"KARX_SCHEMA_SERVICES", L"KARX_SCHEMA_MANAGER", L"KARX_CHANGES_CALCULATION"})
        EXPECT_TRUE(karxServiceDictionary()->getAt(key)) << KaString(key).toUtf8();
    EXPECT_TRUE(loadedSchemes()->isSchemeLoaded());
    // The services are already published here, so this is an initialization on top of a running
    // module; it has to answer 0 as well.
    EXPECT_EQ(kaHvInitialize(nullptr), 0);
    // The services are the module's one instance: their class makes no other.
    ASSERT_TRUE(KaHvSchemaManager::desc());
    EXPECT_EQ(KaHvSchemaManager::desc()->myParent(), KaRxObject::desc());
    EXPECT_FALSE(karxCreateObject(L"KaHvSchemaManager"));
}

// Follows one scheme through both of its forms: the source is registered, then compiled, and the
// compiled file is refused because the source already counts. The error cases come after that, so
// the final count also proves that they added nothing.
TEST(SchemaServices, RegisterEachFormOfASchemaOnce)
{
    test::TemporaryFolder folder;
    test::writeFile(folder.path() / "A.hxds", kDocument);
    const KaString data = folder.file("A.hxds");
    const std::size_t before = loadedSchemes()->schemeCount();
    EXPECT_TRUE(karxRegisterSchema(data));
    EXPECT_EQ(loadedSchemes()->schemeCount(), before + 1);
    // The count alone would not show what was added; an offset above 0 shows that the document's
    // class can be found.
    EXPECT_GT(loadedSchemes()->getPosition("Registered").offset, 0u);

    // Registering one form also blocks the other.
    karxConvertSchema(data);
    // The compiled file has to exist for the next check to mean anything: the refusal then comes
    // from the registered source and not from a missing file.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "A.hsbf"));
    EXPECT_FALSE(karxRegisterSchema(folder.file("A.hsbf")));
    EXPECT_EQ(loadedSchemes()->schemeCount(), before + 1);

    // A duplicate is answered with false, whereas these inputs raise an error, and its text tells
    // the causes apart.
    const std::pair<KaString, const char*> failures[] = {
        {L"", "Scheme name is empty"},
        {folder.file("missing.hxds"), "Scheme file not found"},
    };
    for (const auto& failure : failures)
        EXPECT_EQ(test::messageOf([&] { karxRegisterSchema(failure.first); }), failure.second);
    // The file exists and holds a valid document, so the extension is the only thing left to
    // object to.
    test::writeFile(folder.path() / "B.txt", kDocument);
    EXPECT_EQ(test::messageOf([&] { karxRegisterSchema(folder.file("B.txt")); }),
              "The type of file incorrect");
    EXPECT_EQ(loadedSchemes()->schemeCount(), before + 1);
}

// Covers both readers, with mismatched tags for the XML form and plain text for the compiled form.
// Each must throw and leave the list as it was, without a half-registered entry.
TEST(SchemaServices, ASchemaThatDoesNotParseAddsNothing)
{
    test::TemporaryFolder folder;
    test::writeFile(folder.path() / "bad.hxds", "<xs:schema><unclosed></xs:schema>");
    test::writeFile(folder.path() / "bad.hsbf", "not a scheme");
    const std::size_t before = loadedSchemes()->schemeCount();
    EXPECT_THROW(karxRegisterSchema(folder.file("bad.hxds")), KaError);
    EXPECT_THROW(karxRegisterSchema(folder.file("bad.hsbf")), KaError);
    EXPECT_EQ(loadedSchemes()->schemeCount(), before);
}

// Uses the overload that takes a path without extension plus a form, and mixes it with the
// overload that reads the form from the extension. Both have to arrive at the same identity for a
// scheme, or the duplicates below would be accepted.
TEST(SchemaServices, RegisterByNameAndForm)
{
    test::TemporaryFolder folder;
    test::writeFile(folder.path() / "A.hxds", kDocument);
    test::writeFile(folder.path() / "C.HXDS", kDocument);
    const auto services = kaCast<KaHvSchemaManager>(karxServiceDictionary()->getAt(L"KARX_SCHEMA_SERVICES"));
    const KaString a = folder.file("A");
    EXPECT_TRUE(services->registerSchema(a, KaHv::kDataSchema));
    // The test writes no A.hsbf, so the false answer rests on the name being taken and not on the
    // content of a file.
    EXPECT_FALSE(services->registerSchema(a, KaHv::kBinaryScheme));
    EXPECT_FALSE(services->registerSchema(folder.file("A.hsbf")));
    // The extension is told without regard to case.
    EXPECT_TRUE(services->registerSchema(folder.file("C.HXDS")));
    EXPECT_FALSE(services->registerSchema(folder.file("C.hsbf")));
}

// The document is well formed, with 200000 opening tags matched by as many closing ones, so depth
// is the only ground for refusing it. TinyXML parses nested elements recursively, and such a depth
// could exhaust the stack before any error was reported.
TEST(SchemaServices, ADocumentNestedTooDeeplyIsRefusedBeforeItIsParsed)
{
    constexpr int kLevels = 200000;
    std::string text = "<xs:schema><xs:complexType name='Deep'>";
    for (int i = 0; i < kLevels; ++i)
        text += "<a>";
    for (int i = 0; i < kLevels; ++i)
        text += "</a>";
    text += "</xs:complexType></xs:schema>";
    test::TemporaryFolder folder;
    test::writeFile(folder.path() / "deep.hxds", text);
    EXPECT_THROW(karxConvertSchema(folder.file("deep.hxds")), KaError);
    // The refusal must also come before output is started, so no compiled file may appear.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "deep.hsbf"));
}

// Converting replaces the compiled file whole: a write that fails at any call leaves the scheme
// compiled before or the new one, and nothing else beside it.
TEST(SchemaServices, AConversionThatFailsLeavesTheOldScheme)
{
    test::TemporaryFolder folder;
    const std::filesystem::path compiled = folder.path() / "A.hsbf";
    test::writeFile(folder.path() / "A.hxds", kDocument);
    karxConvertSchema(folder.file("A.hxds"));
    const std::string old = test::readFile(compiled);
    const std::string changed = "<xs:schema xmlns:xs='x'><xs:complexType name='Changed'>"
                                "<xs:element name='b' type='xs:double'/></xs:complexType></xs:schema>";
    // Compiles the new text in memory to get the exact bytes a successful conversion should leave
    // on disk.
    const std::string next = test::contentOf(*compileSchemaText(changed));
    // If both schemes compiled to the same bytes, the loop below could not tell a kept file from a
    // replaced one.
    ASSERT_NE(next, old);
    test::writeFile(folder.path() / "A.hxds", changed);
    bool reachedTheEnd = false;
    // Moves the point of failure one call further in each round, from the very first call on,
    // until a conversion runs through without meeting it. No count of calls is written down, so
    // the loop adapts when the conversion makes more or fewer of them.
    for (int calls = 0; !reachedTheEnd; ++calls) {
        SCOPED_TRACE(calls);
        {
            // The inner block ends the life of this object before the folder is read back, so the
            // checks below do not run under the injected failures.
            test::FailingServices failing;
            failing.failAfter(calls);
            try {
                karxConvertSchema(folder.file("A.hxds"));
            } catch (const KaError&) {
            }
            reachedTheEnd = !failing.hasFailed();
        }
        // When only the folder sync after the rename fails, the new scheme is in place.
        const std::string now = test::readFile(compiled);
        // The old bytes are accepted only in a round where a call failed; the last, undisturbed
        // round must leave the new ones. A truncated or mixed file equals neither and fails in any
        // round.
        EXPECT_TRUE(now == next || (!reachedTheEnd && now == old));
        // The two entries are A.hxds and A.hsbf; a third would be a temporary file left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
    }
}
