#pragma once

#include "host/drawing/KaDbDatabase.h"
#include "host/root/KaRxDynamicLinker.h"
#include "hv/module/KaHvModule.h"

#include <gtest/gtest.h>

namespace test {

/// The drawing classes, and the module loaded by name, for the tests of one program.
class LoadedModule : public testing::Environment {
public:
    void SetUp() override
    {
        kadbInitialize();
        module_ = karxDynamicLinker()->loadModule(L"HX_Hv");
    }
    void TearDown() override
    {
        module_ = nullptr;
        karxDynamicLinker()->unloadModule(L"HX_Hv");
        kadbTerminate();
    }

private:
    KaSmartPtr<KaRxModule> module_;
};

} // namespace test
