#pragma once

#include "host/design/Classes.h"
#include "host/design/KaIsffBridgeModule.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxDynamicLinker.h"
#include "tests/support/DgnBytes.h"

#include <gtest/gtest.h>

namespace test {

/// Loads the conversion module by name and reads hand-built designs into a fresh database.
class ConvertFixture : public testing::Test {
public:
    /// A design of the given dimension: the control block, then what `body` adds.
    template <class Body>
    static DgnBytes design(bool is3d, Body body)
    {
        DgnBytes bytes;
        bytes.controlBlock(is3d);
        body(bytes);
        bytes.endOfDesign();
        return bytes;
    }

protected:
    void SetUp() override
    {
        module_ = karxDynamicLinker()->loadModule(L"HN_IsffBridge");
        bridge_ = dynamic_cast<KaIsffBridgeModule*>(module_.get());
        ASSERT_NE(bridge_, nullptr);
        db_ = KaDgDatabase::createObject();
    }

    void TearDown() override
    {
        db_.reset();
        bridge_ = nullptr;
        module_.reset();
        karxDynamicLinker()->unloadModule(L"HN_IsffBridge");
        karxDynamicLinker()->unloadModule(L"HN_Db");
    }

    void read(const DgnBytes& bytes)
    {
        KaSmartPtr<KaStreamBuf> stream = KaMemoryStream::createNew(bytes.data());
        bridge_->readFile(db_.get(), stream);
    }

    KaSmartPtr<KaDgModel> activeModel() const
    {
        return kaCast<KaDgModel>(db_->getActiveModelId().safeOpenObject(KaDg::kForRead));
    }

    /// Component `index` of the active model as a `T`; null when it is of another class.
    template <class T>
    KaSmartPtr<T> element(std::size_t index) const
    {
        const auto model = activeModel();
        if (index >= model->componentCount())
            return nullptr;
        return kaQuery<T>(model->componentAt(index));
    }

    KaSmartPtr<KaRxModule> module_;
    KaIsffBridgeModule* bridge_ = nullptr;
    KaSmartPtr<KaDgDatabase> db_;
};

} // namespace test
