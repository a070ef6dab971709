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
    // A reference to a retired record would be written as the number that record had.
    forgetRetired();
    auditInfo_ = sink;
    std::vector<ChangedEntity> changes;
    WriteNumbering numbering;
    // Links, numbering and subtype numbers come back whatever the write throws.
    const halvex::ScopeGuard restore([&] {
        auditInfo_ = nullptr;
        RestoreLinks(changes);
        if (numbering.renumbered)
            RestoreIndexing(false, 0);
        else
            topologyChanged();
        ResetSubtypes();
    });
    topologyChanged();
    ResetSubtypes();
    const std::int64_t version = out.version();
    const std::vector<ENTITY*>* list = &entities_;
    std::vector<ENTITY*> withoutEmptyShells;
    if (version < Shell::kWireFrom) {
        // The shells removed are noted by their records' places in the model.
        RestoreIndexing(false, 0);
        withoutEmptyShells = entities_;
        RemoveEmptyShells(withoutEmptyShells, changes);
        list = &withoutEmptyShells;
    }
    numbering = numberForWrite(*list, version, flags.keepAttributes, !out.isBinary());
    ExportHeader(out, numbering.counts);
    for (const ENTITY* entity : *list) {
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

// One pass over the records to write numbers them, counts them for the header and refuses, before a byte
// goes out, a text write of kept tokens that text of this version cannot hold: such a write would leave a
// file that does not read back. On a large model each pass over the records is a pass over memory that the
// cache does not hold.
File::WriteNumbering File::numberForWrite(const std::vector<ENTITY*>& list, std::int64_t version,
                                          bool keepAttributes, bool text) const
{
    const bool shortened = &list != &entities_;
    WriteNumbering numbering;
    numbering.renumbered = shortened;
    std::int64_t counter = 0;
    std::int64_t hiddenBefore = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        ENTITY* entity = list[i];
        const auto place = static_cast<std::int64_t>(i);
        std::int64_t index = 0;
        if (isHiddenAsmHeader(entity, version)) {
            // It keeps its place in the model as its number; a shortened list was numbered so before.
            index = shortened ? entity->index() : place;
            ++hiddenBefore;
        } else {
            index = !keepAttributes && entity_cast<Attrib>(entity) ? -1 : counter++;
            if (entity_cast<const Body>(entity))
                numbering.counts.bodies = place + 1 - hiddenBefore;
        }
        if (entity->index() != index)
            entity->setIndex(index);
        if (index != place)
            numbering.renumbered = true;
        if (text && index >= 0 && !entity->keptTokensReadBackAsText(version))
            throwError(eNotSupported);
    }
    numbering.counts.records = counter;
    return numbering;
}

File::RecordCounts File::recordCountsOf(const std::vector<ENTITY*>& list, std::int64_t version)
{
    RecordCounts counts;
    std::int64_t hiddenBefore = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ENTITY* entity = list[i];
        if (entity->index() >= 0)
            ++counts.records;
        if (isHiddenAsmHeader(entity, version)) {
            ++hiddenBefore;
            counts.records -= entity->index() >= 0 ? 1 : 0;
        } else if (entity_cast<const Body>(entity)) {
            counts.bodies = static_cast<std::int64_t>(i) + 1 - hiddenBefore;
        }
    }
    return counts;
}

void File::ExportHeader(AUXStreamOut& out, RecordCounts counts) const
{
    const std::int64_t version = out.version();
    AUXHeader header;
    header.version = version;
    header.recordCount = counts.records;
    header.bodyCount = counts.bodies < 0 ? header_.bodyCount : counts.bodies;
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
