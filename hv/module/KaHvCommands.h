#pragma once

#include "host/drawing/KaEdCommand.h"

class KaHvModule;

/// The three commands of the module. Each holds the module that registered it. The module's state owns
/// them and the command stack holds a reference; `execute` lets the `KaError` of a cancelled prompt, a
/// failed filer or a failed file write through. One thread at a time, as for the drawing it works on.
class KaHvCommand : public KaEdCommand {
public:
    KaString groupName() const override { return L"BSG Export Commands"; }
    KaRxModule* module() const override;
    void setModule(KaHvModule* module) { module_ = module; }
    KaHvModule* hvModule() const { return module_; }

private:
    KaHvModule* module_ = nullptr;
};

/// Asks for a path, object handles, a schema and whether to strip it, and writes XML documents.
class _hvsave_cmd : public KaHvCommand { // NOLINT(bugprone-reserved-identifier): the published name
public:
    KaString globalName() const override { return L"HVSAVE"; }
    void execute(KaEdCommandContext* context) override;
};

/// Reads the header of the document at its path into the current drawing.
class _hvload_cmd : public KaHvCommand { // NOLINT(bugprone-reserved-identifier): the published name
public:
    KaString globalName() const override { return L"HVLOAD"; }
    void execute(KaEdCommandContext* context) override;
    const KaString& path() const { return path_; }
    void setPath(KaString path) { path_ = std::move(path); }

private:
    KaString path_ = LR"(c:\temp\1.hv)";
};

/// Writes objects as XML data files under the data schema.
class _xmlsave_cmd : public KaHvCommand { // NOLINT(bugprone-reserved-identifier): the published name
public:
    KaString globalName() const override { return L"XMLSAVE"; }
    void execute(KaEdCommandContext* context) override;
};
