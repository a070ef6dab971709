#pragma once

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/revision/HvSchemesDigestStorage.h"
#include "hv/revision/KaHvCommit.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/KaHvStorageInfo.h"
#include "hv/revision/StoreSteps.h"
#include "tests/hv/module/ModuleFixture.h"
#include "tests/hv/schema/SchemaFixture.h"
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

inline KaHvDigest storeBytes(KaHvStorage& storage, const std::vector<std::uint8_t>& bytes)
{
    KaHvDigest key;
    storage.write(KaMemoryStream::createNew(bytes).get(), key);
    return key;
}

/// The schemes `commit` was stored under, and after them a scheme of a class that no drawing holds:
/// a list of these in place of the commit's own converts its objects as they load.
inline std::vector<KaHvDigest> schemesWithAnExtra(KaHvStorage& storage, const KaHvDigest& commit)
{
    KaHvCommit record;
    record.read(*storage.read(commit, nullptr));
    HvSchemesDigestStorage list;
    list.read(storage, record.schemesDigest);
    std::vector<KaHvDigest> schemes(list.schemeDigests.begin(), list.schemeDigests.end());
    schemes.push_back(
        storeBytes(storage, bytesOf(*compile(schema("<xs:complexType name='Unused'><xs:element name='a' "
                                                    "type='xs:int'/></xs:complexType>")))));
    return schemes;
}

inline std::vector<std::uint8_t> schemesListOf(const std::vector<KaHvDigest>& schemes)
{
    std::vector<std::uint8_t> list{std::uint8_t(schemes.size())};
    for (const KaHvDigest& scheme : schemes)
        list.insert(list.end(), scheme.bytes.begin(), scheme.bytes.end());
    return list;
}

/// `commit` stored again with `list` as its schemes list; answers the new commit.
inline KaHvDigest recommitUnder(KaHvStorage& storage, const KaHvDigest& commit, const KaHvDigest& list)
{
    KaHvCommit record;
    record.read(*storage.read(commit, nullptr));
    record.schemesDigest = list;
    return storeCommit(storage, record);
}

} // namespace test
