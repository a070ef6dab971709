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

    /// A document of the drawing, or of the objects that `id` owns, under the schema at `schemaPath`
    /// (found in the working directory, else among the installed data). The caller deletes it. Schema
    /// violations and an unreadable schema throw `KaError`.
    TiXmlDocument* saveToXml(KaDbDatabase* database, const char* schemaPath, const KaDbObjectId& id) const;
    /// Reads the header of `document` into `database`, under the schema copy that the document carries.
    /// A document without one, or without a header element, throws `KaError` with `eInvalidInput`.
    void loadFromXml(TiXmlDocument* document, KaDbDatabase* database) const;

    /// The module state; null outside `initApp` and `uninitApp`.
    KaHvModuleImpl* impl() const { return impl_.get(); }

private:
    std::unique_ptr<KaHvModuleImpl> impl_;
};
