#pragma once

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/KaHvStorageInfo.h"
#include "tests/hv/module/ModuleFixture.h"
#include "tests/support/revision/MemoryStorage.h"

#include <gtest/gtest.h>

namespace test {

/// Every live object of a drawing as its stored stream, by handle: two drawings are equal when these are.
inline std::map<std::uint64_t, std::vector<std::uint8_t>> contentOf(KaDbDatabase& db)
{
    std::map<std::uint64_t, std::vector<std::uint8_t>> content;
    for (KaHandleTreeIterator it(db.handleTree()); !it.done(); it.next()) {
        const KaDbObjectId id = it.getCurrentObjectId();
        if (id.isErased() || !id.stub()->held())
            continue;
        KaSmartPtr<KaStreamBuf> stream = kadbGetObjectDataStream(id.safeOpenObject().get(), nullptr);
        stream->rewind();
        content[id.handle().value()] = stream->getVector(stream->length());
    }
    return content;
}

inline KaSmartPtr<KaDbBlockTableRecord> modelSpace(KaDbDatabase& db)
{
    return kaCast<KaDbBlockTableRecord>(db.modelSpaceId().safeOpenObject());
}

/// Adds a line from (x, 0, 0) to (x, 1, 0) in model space.
inline KaDbObjectId addLine(KaDbDatabase& db, double x)
{
    auto line = kaCreate<KaDbLine>();
    line->startPoint = {x, 0, 0};
    line->endPoint = {x, 1, 0};
    return modelSpace(db)->appendKaDbEntity(line.get());
}

inline void moveLine(const KaDbObjectId& id, double x)
{
    auto line = kaCast<KaDbLine>(id.openObject(KaDb::kForWrite));
    line->assertWriteEnabled();
    line->startPoint.x = x;
}

inline KaHvCommitInfo note(const wchar_t* text)
{
    return KaHvCommitInfo(text, L"", KaTimeStamp(2460000, 0), nullptr);
}

inline KaHvDigest labelOf(KaHvStorage& storage, const KaString& name)
{
    KaHvDigest digest;
    storage.getLabel(name, digest);
    return digest;
}

} // namespace test
