#pragma once

#include "host/root/KaRxModule.h"

#include <memory>

class KaDbDatabase;
class KaDbObjectId;
class KaHvModuleImpl;
class TiXmlDocument;

/// The module: while initialized it has attached its serialization extensions to the database classes,
/// registered its commands and classes. One thread; the host calls `initApp` and `uninitApp` in turn.
class KaHvModule : public KaRxModule {
public:
    KaHvModule();
    ~KaHvModule() override;

    /// Throws `eAlreadyRegistered` when a class is registered already; steps done stay done.
    void initApp() override;
    void uninitApp() override;
    virtual void initOptionalProtorolExtensions();
    virtual void uninitOptionalProtorolExtensions();

    /// The module state; null outside `initApp` and `uninitApp`.
    KaHvModuleImpl* impl() const { return impl_.get(); }

private:
    std::unique_ptr<KaHvModuleImpl> impl_;
};
