// Writing a model: form, version, numbering, header, records and end marker; the model is put back as
// it was on every way out.

#include "satcomposer/core/AUXStreamBinary.h"
#include "satcomposer/core/AUXStreamText.h"
#include "satcomposer/core/Attrib.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/FileFormat.h"
#include "satcomposer/core/Topology.h"

#include "common/ScopeGuard.h"

#include <algorithm>

namespace ACIS {

namespace {

bool isAsmHeader(const ENTITY* entity)
{
    return entity_cast<const Attrib_Unknown_AsmHeader>(entity) != nullptr;
}

bool isHiddenAsmHeader(const ENTITY* entity, std::int64_t version)
{
    return version < kAsmHeaderWrittenFrom && isAsmHeader(entity);
}

/// Kept tokens are written as they were read, so text of an older version may not hold them; such a
/// write is refused before a byte goes out, never left as a file that does not read back.
void refuseTokensTextCannotHold(const std::vector<ENTITY*>& list, std::int64_t version)
{
    for (const ENTITY* entity : list)
        if (entity->index() >= 0 && !entity->keptTokensReadBackAsText(version))
            throwError(eNotSupported);
}

} // namespace

bool File::SatOut(KaStreamBuf* stream, int versionWord, bool standardSave)
{
    try {
        Out(stream, versionWord, standardSave, nullptr);
        return true;
    } catch (...) {
        return false;
    }
}

void File::Out(KaStreamBuf* stream, int versionWord, bool standardSave, SCAuditInfo* sink) const
{
    AUXStreamBufKAOut buffer(stream);
    std::int64_t version = versionWord & kVersionMask;
    if (version == 0)
        version = GetVersion();
    const bool binary = (versionWord & kVersionWordBinary) != 0;
    if (binary)
        buffer.write(version < kAsmFormMarkFrom ? kAcisFormMark : kAsmFormMark);
    ExportFlags flags;
    flags.writeIndices = (static_cast<unsigned>(versionWord) & kVersionWordIndices) != 0;
    Export(buffer, standardSave, version, binary, flags, sink);
    buffer.flush();
}

bool File::Export(AUXStreamBufKAOut& buffer, bool standardSave, std::int64_t version, bool binary,
                  ExportFlags flags, SCAuditInfo* sink) const
{
    if (version <= 0)
        version = GetVersion();
    std::unique_ptr<AUXStreamOut> out;
    if (binary)
        out = std::make_unique<AUXStreamOutBinaryKA>(version, buffer, ownerInfo_.resabs);
    else
        out = std::make_unique<AUXStreamOutTextKA>(version, buffer, ownerInfo_.resabs);
    out->setStandardSave(standardSave);
    return ExportSC(*out, flags, sink);
}

bool File::ExportSC(AUXStreamOut& out, ExportFlags flags, SCAuditInfo* sink) const
{
    auditInfo_ = sink;
    std::vector<ENTITY*> list(entities_);
    std::vector<ChangedEntity> changes;
    // Links, numbering and subtype numbers come back whatever the write throws.
    const halvex::ScopeGuard restore([&] {
        auditInfo_ = nullptr;
        RestoreLinks(changes);
        RestoreIndexing(false, 0);
        ResetSubtypes();
    });
    RestoreIndexing(false, 0);
    ResetSubtypes();
    const std::int64_t version = out.version();
    if (version < Shell::kWireFrom)
        RemoveEmptyShells(list, changes);
    numberForWrite(list, version, flags.keepAttributes);
    if (!out.isBinary())
        refuseTokensTextCannotHold(list, version);
    ExportHeader(out, list);
    for (const ENTITY* entity : list) {
        if (entity->index() < 0 || isHiddenAsmHeader(entity, version))
            continue;
        if (flags.writeIndices)
            out << AUXEntityIndex{entity->index()};
        ENTITY::SaveToStream(entity, out);
        // Between records no roll-back mark is held; the bytes go on while they are still in cache.
        out.bytes().flushIfFull();
    }
    ExportEndOfFile(out);
    return true;
}

void File::numberForWrite(const std::vector<ENTITY*>& list, std::int64_t version, bool keepAttributes) const
{
    std::int64_t counter = 0;
    for (ENTITY* entity : list) {
        if (isHiddenAsmHeader(entity, version))
            continue;
        const std::int64_t index = !keepAttributes && entity_cast<Attrib>(entity) ? -1 : counter++;
        if (entity->index() != index)
            entity->setIndex(index);
    }
}

void File::ExportHeader(AUXStreamOut& out, const std::vector<ENTITY*>& list) const
{
    const std::int64_t version = out.version();
    AUXHeader header;
    header.version = version;
    header.recordCount = 0;
    header.bodyCount = -1;
    std::int64_t hiddenBefore = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ENTITY* entity = list[i];
        if (entity->index() >= 0)
            ++header.recordCount;
        if (isHiddenAsmHeader(entity, version)) {
            ++hiddenBefore;
            header.recordCount -= entity->index() >= 0 ? 1 : 0;
        } else if (entity_cast<const Body>(entity)) {
            header.bodyCount = static_cast<std::int64_t>(i) + 1 - hiddenBefore;
        }
    }
    if (header.bodyCount < 0)
        header.bodyCount = header_.bodyCount;
    if (out.isBinary() && version != kCountedBinary)
        header.recordCount = 0;
    out << header << AUXNewLine{};
    if (version < kOwnerInfoFrom)
        return;
    ownerInfo_.SetToCurrentTime(static_cast<long>(version));
    out << ownerInfo_;
}

void File::ExportEndOfFile(AUXStreamOut& out) const
{
    if (out.version() < kAsmEndFrom)
        out << AUXEndOfACISData{};
    else
        out << AUXEndOfASMData{};
}

} // namespace ACIS
