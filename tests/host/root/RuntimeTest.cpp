/*
 * Tests class registration, checked casts, the loading of an extension module and reference counts
 * shared by threads. The fixture registers Shape and Square around each of its tests, which the
 * module test needs, because the module attaches its extension to Shape. The linker test runs
 * without the fixture, so there the same module finds no Shape and cannot start.
 */
#include "host/root/KaRxClass.h"
#include "host/root/KaRxDynamicLinker.h"
#include "tests/host/root/SampleClasses.h"
#include "tests/support/Errors.h"

#include <gtest/gtest.h>

#include <thread>

using test::resultOf;

namespace {

class Runtime : public testing::Test {
    void SetUp() override
    {
        // Square derives from Shape, so the base is registered first and TearDown goes in reverse.
        Shape::rxInit();
        Square::rxInit();
    }

    void TearDown() override
    {
        Square::rxUninit();
        Shape::rxUninit();
    }
};

TEST_F(Runtime, ClassesAreCreatedByNameAndCastsAreChecked)
{
    const KaRxObjectPtr square = karxCreateObject(L"Quadrate");
    EXPECT_TRUE(square->isKindOf(Shape::desc()));
    EXPECT_EQ(square->isA()->flags(), 0x100u);
    EXPECT_EQ(kaCast<Shape>(square), square);
    EXPECT_FALSE(kaQuery<Square>(Shape::createObject()));
    EXPECT_THROW(kaCast<Square>(Shape::createObject()), KaError_NotThatKindOfClass);

    EXPECT_EQ(resultOf([] { Shape::rxInit(); }), 313);
    // CornerPE is registered by the module alone, so without it both calls are errors.
    EXPECT_EQ(resultOf(CornerPE::rxUninit), 255);
    EXPECT_EQ(resultOf(CornerPE::createObject), 255);
}

TEST_F(Runtime, AModuleExtendsDerivedClassesUntilItIsUnloaded)
{
    const auto square = Square::createObject();
    // The second round proves that an unloaded module can be loaded and registered again.
    for (int round = 0; round < 2; ++round) {
        auto module = karxDynamicLinker()->loadModule(L"sample_module");
        EXPECT_EQ(module->moduleName(), L"sample_module");
        EXPECT_EQ(karxDynamicLinker()->loadModule(L"sample_module"), module);
        EXPECT_EQ(kaCast<CornerPE>(square)->corner(1), 20);
        EXPECT_THROW(kaCast<CornerPE>(square)->corner(2), KaError_InvalidIndex);

        // The unload is refused while `module` holds a reference; after the reset it succeeds and
        // takes the extension with it.
        EXPECT_FALSE(karxDynamicLinker()->unloadModule(L"sample_module"));
        module.reset();
        EXPECT_TRUE(karxDynamicLinker()->unloadModule(L"sample_module"));
        EXPECT_FALSE(kaQuery<CornerPE>(square));
    }
}

TEST_F(Runtime, ReferencesAreCountedAcrossThreads)
{
    const auto shape = Shape::createObject();
    const auto copyOften = [&] {
        for (int i = 0; i < 10000; ++i)
            KaRxObjectPtr copy = shape;
    };
    std::thread other(copyOften);
    copyOften();
    other.join();
    // A lost increment or decrement would leave a count other than the one reference that `shape`
    // holds.
    EXPECT_EQ(shape->numRefs(), 1);
}

TEST(Linker, WhatCannotStartIsAnErrorAndIsNotKept)
{
    const std::pair<KaString, KaResult> cases[] = {{L"no_such_module", eCannotLoadModule},
                                                   {L"sample_classes", eCannotLoadModule},
                                                   {L"../sample_module", eCannotLoadModule},
                                                   {L"sample_module", eNotRegistered}};
    for (const auto& c : cases) {
        EXPECT_EQ(resultOf([&] { karxDynamicLinker()->loadModule(c.first); }), c.second);
        EXPECT_FALSE(karxDynamicLinker()->loadModule(c.first, true));
        EXPECT_FALSE(karxDynamicLinker()->getModule(c.first));
    }
}

} // namespace
