#pragma once

#include "host/drawing/KaDbDatabase.h"
#include "host/root/KaRxDynamicLinker.h"
#include "hv/module/KaHvModule.h"

#include <gtest/gtest.h>

namespace test {

/// The drawing classes, and the module loaded by name, for the tests of one program. The linker keeps
/// the module loaded; holding no reference here lets a test unload it.
class LoadedModule : public testing::Environment {
public:
    void SetUp() override
    {
        kadbInitialize();
        ASSERT_TRUE(karxDynamicLinker()->loadModule(L"HX_Hv"));
    }
    void TearDown() override
    {
        karxDynamicLinker()->unloadModule(L"HX_Hv");
        kadbTerminate();
    }
};

} // namespace test
