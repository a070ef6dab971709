/*
 * Checks what initializing the module registers with the host, what uninitializing it takes away
 * again, and that a second initialization is refused. A global test environment loads the module
 * before the first test and unloads it after the last, so the tests here share one live module and
 * one set of host registries. Each test therefore has to leave the module initialized, which is
 * why the first one pairs every uninitApp with an initApp.
 */
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/drawing/KaEdCommand.h"
#include "host/root/KaRxDictionary.h"
#include "hv/module/KaHvFilerController.h"
#include "hv/module/KaHvModuleImpl.h"
#include "hv/module/KaHvObjectPE.h"
#include "hv/module/KaHvProxy.h"
#include "tests/hv/module/ModuleFixture.h"
#include "tests/support/Errors.h"

using test::resultOf;

// With C linkage the parameter types are not part of the linked name, so the linker does not
// notice when this declaration and the definition disagree. Change both together.
extern "C" void karxGetAPIVersion(unsigned& major, unsigned& minor, unsigned& build, unsigned& patch);

namespace {

// Runs during static initialization, before the tests start. GoogleTest takes ownership of the
// environment and deletes it, so it must come from new and must not be deleted here.
const auto* const kModule = testing::AddGlobalTestEnvironment(new test::LoadedModule);

const wchar_t* const kCommands[] = {L"HVSAVE", L"HVLOAD", L"XMLSAVE"};

KaRxClass* classNamed(const KaString& name)
{
    // The smart pointer is a temporary, so the raw pointer returned holds no reference. Use it at
    // once, while the class is still registered.
    return kaQuery<KaRxClass>(karxClassDictionary()->getAt(name)).get();
}

TEST(Module, AttachesItsExtensionsCommandsAndClassesUntilUninitialized)
{
    auto module = karxDynamicLinker()->getModule(L"HX_Hv");
    ASSERT_TRUE(module);
    // The second round shows that initApp brings back everything uninitApp removed; a single round
    // would only test the registrations made at load time.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(KaHvObjectPE::desc());
        // The lookup walks up the class tree: an arc answers the entity's extension, a layer record
        // the record's, and the line and the solid have their own.
        const auto* object = KaDbObject::desc()->findX(KaHvObjectPE::desc());
        const auto* entity = KaDbEntity::desc()->findX(KaHvObjectPE::desc());
        EXPECT_TRUE(object && entity && object != entity);
        EXPECT_EQ(KaDbArc::desc()->findX(KaHvObjectPE::desc()), entity);
        EXPECT_NE(KaDbLine::desc()->findX(KaHvObjectPE::desc()), entity);
        EXPECT_NE(KaDb3dSolid::desc()->findX(KaHvObjectPE::desc()), entity);
        EXPECT_EQ(KaDbLayerTableRecord::desc()->findX(KaHvObjectPE::desc()),
                  KaDbSymbolTableRecord::desc()->findX(KaHvObjectPE::desc()));
        EXPECT_TRUE(KaDbDatabase::desc()->findX(KaHvObjectPE::desc()));
        for (const wchar_t* name : kCommands) {
            KaEdCommand* command = kaedRegCmds()->lookupCmd(name);
            ASSERT_TRUE(command) << KaString(name).toUtf8();
            EXPECT_EQ(command->groupName(), L"BSG Export Commands");
            EXPECT_EQ(command->module(), module.get());
        }
        for (const auto& [name, dxf] :
             {std::pair{L"KaHvProxyObject", L"HVPROXYOBJECT"}, {L"KaHvProxyEntity", L"HVPROXYENTITY"}}) {
            ASSERT_TRUE(classNamed(name));
            EXPECT_EQ(classNamed(name)->info().dxfName, dxf);
            EXPECT_EQ(classNamed(name)->info().appName, L"HX_Hv");
        }
        EXPECT_TRUE(KaHvProxyEntity::createObject()->isKindOf(kadbDwgClassMapDesc(84)));
        EXPECT_TRUE(KaHvFilerController::createObject());
        EXPECT_TRUE(classNamed(L"KaHvDwgFiler"));

        // Only the registrations go. The module object stays, and the same object is initialized
        // again at the end of the round.
        module->uninitApp();
        EXPECT_FALSE(KaDbObject::desc()->findX(KaHvObjectPE::desc()));
        EXPECT_FALSE(KaDbLine::desc()->findX(KaHvObjectPE::desc()));
        EXPECT_FALSE(KaDbDatabase::desc()->findX(KaHvObjectPE::desc()));
        for (const wchar_t* name : kCommands)
            EXPECT_FALSE(kaedRegCmds()->lookupCmd(name)) << KaString(name).toUtf8();
        for (const wchar_t* name :
             {L"KaHvProxyObject", L"KaHvProxyEntity", L"KaHvFilerController", L"KaHvObjectPE"})
            EXPECT_FALSE(classNamed(name)) << KaString(name).toUtf8();
        // Without its registered class a proxy cannot be made, and the attempt ends in an error
        // rather than a null object.
        EXPECT_EQ(resultOf(KaHvProxyEntity::createObject), eNotRegistered);
        // Needed after the last round as well, because later tests use the same module and expect
        // its commands and services.
        module->initApp();
    }
}

TEST(Module, ASecondInitAppFailsAndKeepsTheStateInForce)
{
    auto module = karxDynamicLinker()->getModule(L"HX_Hv");
    // Taken before the refused call, so that a state object replaced by it would show as a
    // different address.
    const KaHvModuleImpl* const state = dynamic_cast<KaHvModule&>(*module).impl();
    EXPECT_EQ(resultOf([&] { module->initApp(); }), eAlreadyRegistered);
    EXPECT_EQ(dynamic_cast<KaHvModule&>(*module).impl(), state);
    // What the host holds still works.
    EXPECT_EQ(kaedRegCmds()->lookupCmd(L"HVSAVE")->module(), module.get());
    // The registered service is a member of the state object and is compared by address, so this
    // also shows that the dictionary still points into the state in force.
    EXPECT_EQ(karxServiceDictionary()->getAt(L"KARX_SCHEMA_MANAGER").get(), &state->loadedSchemes);
}

TEST(Module, ReportsItsInterfaceVersion)
{
    unsigned version[4] = {};
    karxGetAPIVersion(version[0], version[1], version[2], version[3]);
    EXPECT_EQ(std::vector<unsigned>(version, version + 4), (std::vector<unsigned>{19, 5, 0, 0}));
}

} // namespace
