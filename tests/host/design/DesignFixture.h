/*
 * Sets up and takes down what the design tests share: the loaded module, the database made after
 * it, and access to its active model.
 */
#pragma once

#include "host/design/Classes.h"
#include "host/root/KaRxDynamicLinker.h"

#include <gtest/gtest.h>

namespace test {

/// Loads "HN_Db" by name and gives each test a freshly initialised database.
class DesignFixture : public testing::Test {
protected:
    void SetUp() override
    {
        module_ = karxDynamicLinker()->loadModule(L"HN_Db");
        db_ = KaDgDatabase::createObject();
        db_->initialize(false);
    }

    void TearDown() override
    {
        // Database and module references go first, so the fixture holds neither when the module is
        // unloaded.
        db_.reset();
        module_.reset();
        karxDynamicLinker()->unloadModule(L"HN_Db");
    }

    KaSmartPtr<KaDgModel> activeModel() const
    {
        return kaCast<KaDgModel>(db_->getActiveModelId().safeOpenObject(KaDg::kForWrite));
    }

    KaSmartPtr<KaRxModule> module_;
    KaSmartPtr<KaDgDatabase> db_;
};

} // namespace test
