/*
 * Exercises the way from a design file to the database as a whole: loading and starting the bridge
 * module, reading from a path or a stream, and filling a cell from loose element bytes. The
 * fixture's module_ holds the module and bridge_ is a plain pointer into it, so the two have to be
 * dropped and set together. Failures are checked by their error code, and where it matters also by
 * the state they leave behind.
 */
#include "tests/isffbridge/convert/ConvertFixture.h"

#include "common/ScopeGuard.h"
#include "tests/support/Errors.h"
#include "tests/support/Files.h"

#include <dlfcn.h>

namespace test {
namespace {

using ReadRoadTest = ConvertFixture;

// The coordinates are the two end points in turn, three numbers each in 3D and two in 2D, after
// the level.
DgnBytes oneLine(bool is3d)
{
    return ConvertFixture::design(is3d, [&](DgnBytes& bytes) {
        if (is3d)
            bytes.line(2, {1, 2, 3, 4, 5, 6});
        else
            bytes.line(2, {1, 2, 4, 5});
    });
}

TEST_F(ReadRoadTest, ModuleAnswersItsVersionAndRefusesToWrite)
{
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so this checks the
    // loaded module and loads nothing itself. The handle still counts as a reference, which
    // dlclose gives back.
    void* library = dlopen("libHN_IsffBridge.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto version = reinterpret_cast<void (*)(unsigned&, unsigned&, unsigned&, unsigned&)>(
        dlsym(library, "karxGetAPIVersion"));
    ASSERT_NE(version, nullptr);
    // Build and patch start at 1 so that the expected zeros prove the function wrote them.
    unsigned major = 0, minor = 0, build = 1, patch = 1;
    version(major, minor, build, patch);
    EXPECT_EQ((std::array{major, minor, build, patch}), (std::array{19u, 5u, 0u, 0u}));
    dlclose(library);

    EXPECT_EQ(resultOf([&] { bridge_->writeFile(db_.get(), L"out.dgn"); }), eNotImplemented);
}

TEST_F(ReadRoadTest, SecondStartFailsAndLeavesTheModuleWorking)
{
    EXPECT_EQ(resultOf([&] { module_->initApp(); }), eAlreadyRegistered);
    read(oneLine(false));
    EXPECT_TRUE(element<KaDgLine2d>(0));
}

// A platform may register the design classes itself, so that the database module does not start; the
// bridge then goes on with the classes that are there.
TEST_F(ReadRoadTest, StartsWhereTheDatabaseModuleFailsButItsClassesAreThere)
{
    // Everything that uses the modules' code goes first, then the bridge, and the database module
    // that it builds on last.
    db_.reset();
    module_.reset();
    bridge_ = nullptr;
    ASSERT_TRUE(karxDynamicLinker()->unloadModule(L"HN_IsffBridge"));
    ASSERT_TRUE(karxDynamicLinker()->unloadModule(L"HN_Db"));
#define KA_DG_INIT(Class) Class::rxInit();
#define KA_DG_UNINIT(Class) Class::rxUninit();
    KA_DG_CLASSES(KA_DG_INIT)
    const halvex::ScopeGuard unregister([&] {
        db_.reset();
        bridge_ = nullptr;
        module_.reset();
        karxDynamicLinker()->unloadModule(L"HN_IsffBridge");
        KA_DG_CLASSES(KA_DG_UNINIT)
    });
#undef KA_DG_INIT
#undef KA_DG_UNINIT

    ASSERT_NO_THROW(module_ = karxDynamicLinker()->loadModule(L"HN_IsffBridge"));
    // Proves that the bridge runs on the classes registered above and did not bring the database
    // module in after all.
    EXPECT_FALSE(karxDynamicLinker()->getModule(L"HN_Db"));
    bridge_ = dynamic_cast<KaIsffBridgeModule*>(module_.get());
    ASSERT_NE(bridge_, nullptr);
    db_ = KaDgDatabase::createObject();
    read(oneLine(false));
    EXPECT_TRUE(element<KaDgLine2d>(0));
}

TEST_F(ReadRoadTest, DesignWithoutControlBlockFailsBeforeTheDatabaseIsTouched)
{
    DgnBytes bytes;
    bytes.line(1, {0, 0, 10, 0}).endOfDesign();
    EXPECT_EQ(resultOf([&] { read(bytes); }), eInvalidInput);
    // No active model has been set, so the failure came before anything was written to the
    // database.
    EXPECT_TRUE(db_->getActiveModelId().isNull());
    EXPECT_EQ(resultOf([&] { read(DgnBytes()); }), eInvalidInput);
}

TEST_F(ReadRoadTest, PathAndStreamGiveTheSameDesign)
{
    const DgnBytes bytes = oneLine(false);
    TemporaryFolder folder;
    writeFile(folder.path() / "line.dgn", bytes.text());
    bridge_->readFile(db_.get(), folder.file("line.dgn"));
    // Holding the pointer keeps this line alive through the second read, after which index 0 gives
    // the line of that read.
    const auto fromPath = element<KaDgLine2d>(0);
    read(bytes);
    const auto fromStream = element<KaDgLine2d>(0);
    ASSERT_TRUE(fromPath && fromStream);
    EXPECT_EQ(fromPath->getEndPoint(), fromStream->getEndPoint());
    EXPECT_EQ(resultOf([&] { bridge_->readFile(db_.get(), folder.file("missing.dgn")); }), eInvalidInput);
}

TEST_F(ReadRoadTest, ModelTakesTheDimensionOfTheDesign)
{
    for (const bool is3d : {false, true}) {
        read(oneLine(is3d));
        EXPECT_EQ(activeModel()->getModelIs3dFlag(), is3d);
        // Still 1 on the second pass: a read does not add to the elements of the one before.
        EXPECT_EQ(activeModel()->componentCount(), 1u);
        EXPECT_EQ(activeModel()->getWorkingUnit(), 3);
    }
}

TEST_F(ReadRoadTest, CellBytesBecomeComponentsOfTheCell)
{
    read(oneLine(true));
    auto cell = KaDgCellHeader3d::createObject();
    activeModel()->addElement(cell.get());
    DgnBytes lines;
    // Bare elements, with neither a control block nor an end mark around them.
    lines.line(3, {1, 2, 3, 4, 5, 6}).line(4, {0, 0, 0, 1, 1, 1});
    KaBinaryData bytes(lines.data().begin(), lines.data().end());
    bridge_->fillCellHeader(cell, bytes);
    ASSERT_EQ(cell->componentCount(), 2u);
    const auto first = kaQuery<KaDgLine3d>(cell->componentAt(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getEndPoint(), KaGePoint3d(4, 5, 6));
    EXPECT_EQ(first->getLevelEntryId(), 3u);

    // The same bytes are refused here only because this cell was never added to a model.
    auto loose = KaDgCellHeader3d::createObject();
    EXPECT_EQ(resultOf([&] { bridge_->fillCellHeader(loose, bytes); }), eInvalidInput);
}

} // namespace
} // namespace test
