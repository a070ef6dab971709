#pragma once

#include "host/root/KaRxClass.h"
#include "host/root/KaStreamBuf.h"

#include <set>
#include <string>

class KaDbHostAppServices;

namespace KaHv {
/// The form of a schema file: the XML data schema or the binary scheme.
enum SaveType { kDataSchema = 0, kBinaryScheme = 1 };
} // namespace KaHv

/// The schema services: registering further schemas and compiling schema documents.
class KaHvSchemaManagerInterface : public KaRxObject {
public:
    virtual bool registerSchema(const KaString& name) = 0;
    virtual bool registerSchema(const KaString& name, KaHv::SaveType type) = 0;
    virtual void convertSchema(const KaString& name) = 0;
};

/// The module's schema services, published as "KARX_SCHEMA_SERVICES". One call at a time. Failures are
/// `KaError`s; a failed registration leaves the registered names as they were.
class KaHvSchemaManager : public KaHvSchemaManagerInterface {
public:
    KA_DECLARE_CLASS(KaHvSchemaManager);

    /// Adds the ".hxds" or ".hsbf" file of that name to the loaded schemes; false when the name, or the
    /// other form of it, was registered before.
    bool registerSchema(const KaString& name) override;
    bool registerSchema(const KaString& name, KaHv::SaveType type) override;
    /// Compiles the document found under `name` into the file beside it whose name ends in "hsbf". The
    /// file is replaced whole: when the write fails, it holds what it held before.
    void convertSchema(const KaString& name) override;
    void setAppServices(KaDbHostAppServices* services) { services_ = services; }

    void mergeSchema(const KaString& path);
    void mergeSchemaBin(const KaString& path);

private:
    KaString find(const KaString& name) const;
    void requireLoaded() const;

    std::set<KaString> registered_;
    KaDbHostAppServices* services_ = nullptr;
};

/// The binary scheme compiled from the document at `path`; throws "Can not be converted" for a document
/// that does not parse, `eInvalidInput` for one nested past the input limit, and the compiler's errors.
KaStreamBufPtr compileSchemaFile(const KaString& path);
/// The same for the text of a document.
KaStreamBufPtr compileSchemaText(const std::string& text);
