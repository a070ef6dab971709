/*
 * Tests that the difference between two header blobs or two class map blobs rebuilds the target
 * exactly. Helpers write such blobs through a filer, a diff function makes the record of one
 * against the other, and HvObjectChangesCalculation restores the target from base and record. Most
 * pairs are tried in both directions, so parts are added as well as removed.
 */
#include "host/drawing/KaDbClassMap.h"
#include "hv/module/KaHskFiler.h"
#include "hv/schema/HvObjectChangesCalculation.h"
#include "tests/hv/schema/SchemaFixture.h"

#include <functional>

using test::bytesOf;

namespace {

// A blob as the repository files it: the split value, then the filer's data.
KaSmartPtr<KaStreamBuf> blobOf(KaDbDatabase& db, const std::function<void(KaDbDwgFiler&)>& write)
{
    // The filer must be closed before its split value and data are taken. The split value comes
    // first in the blob, and the rewind lets a reader start there.
    KaHskFiler filer;
    KaBinaryData data, strings, ids;
    filer.openW(data, strings, ids, nullptr);
    filer.setDatabase(&db);
    write(filer);
    filer.close();
    auto blob = KaMemoryStream::createNew(0);
    blob->put<std::uint64_t>(filer.splitValue());
    blob->putBytes(data.data(), data.size());
    blob->rewind();
    return blob;
}

KaSmartPtr<KaStreamBuf> headerOf(KaDbDatabase& db, const std::vector<KaString>& custom,
                                 const KaString& comment)
{
    // `custom` is a flat list of keys and values, so it must have an even size: {key, value} is
    // written as a count of 1 followed by two strings. The comment goes last, behind the custom
    // part whose length varies.
    return blobOf(db, [&](KaDbDwgFiler& filer) {
        db.dwgOutFields(&filer);
        for (int i = 0; i < 8; ++i)
            filer.wrString(KaString(L"summary text"));
        for (std::int32_t time : {2461000, 1000, 2461001, 2000})
            filer.wrInt32(time);
        filer.wrInt16(std::int16_t(custom.size() / 2));
        for (const KaString& text : custom)
            filer.wrString(text);
        for (const KaString& text : {KaString(L"app"), KaString(L"id"), KaString(L"1.0"), comment})
            filer.wrString(text);
    });
}

KaSmartPtr<KaStreamBuf> classMapOf(KaDbDatabase& db, std::size_t count)
{
    KaDbClassMap map;
    // Names are numbered from 0, so a smaller map is a prefix of a larger one: maps of 3 and 4
    // differ only by ExClass3.
    for (std::size_t i = 0; i < count; ++i) {
        KaDbClassMapEntry entry;
        entry.appName = KaString(L"app");
        entry.className = KaString((L"ExClass" + std::to_wstring(i)).c_str());
        entry.dxfName = KaString(L"EXCLASS");
        entry.isEntity = i % 2 == 0;
        map.add(std::move(entry));
    }
    return blobOf(db, [&](KaDbDwgFiler& filer) { map.dwgOutClassesData(&filer); });
}

using BlobDiff = KaSmartPtr<KaStreamBuf> (*)(KaStreamBuf*, KaStreamBuf*, KaHvDigest, KaHvDigest, bool);

// The record of target against base, checked to rebuild target byte for byte.
void expectRebuilds(BlobDiff diff, KaHvDiffData kind, KaStreamBuf& target, KaStreamBuf& base)
{
    // The diff functions take the target before the base, for the streams and for the digests
    // alike.
    const KaHvDigest baseDigest = computeDigest(bytesOf(base));
    KaSmartPtr<KaStreamBuf> record = diff(&target, &base, computeDigest(bytesOf(target)), baseDigest, true);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->tell(), 0u);
    // The base has been read for its digest and by the diff, so it is put back to its start before
    // the restore reads it.
    base.rewind();
    HvObjectChangesCalculation calculator;
    EXPECT_EQ(bytesOf(*calculator.restoreObjectFromHvDiff(&base, record, nullptr, kind)), bytesOf(target));
}

} // namespace

// Adding a custom pair, removing it again and lengthening the comment each change the blob's
// length and shift what follows.
TEST(BlobDifferences, HeaderBlobsDifferInTheirSummaryAndApplicationParts)
{
    KaDbDatabase db;
    KaSmartPtr<KaStreamBuf> base = headerOf(db, {}, KaString(L"first"));
    KaSmartPtr<KaStreamBuf> customAdded =
        headerOf(db, {KaString(L"key"), KaString(L"value")}, KaString(L"first"));
    KaSmartPtr<KaStreamBuf> commentChanged = headerOf(db, {}, KaString(L"second, longer"));
    expectRebuilds(calculateDatabaseDiff, KaHvDiffData::kDatabaseHeader, *customAdded, *base);
    expectRebuilds(calculateDatabaseDiff, KaHvDiffData::kDatabaseHeader, *base, *customAdded);
    expectRebuilds(calculateDatabaseDiff, KaHvDiffData::kDatabaseHeader, *commentChanged, *base);
}

// Covers one entry added, one removed and all removed, the last leaving a map with no entries as
// target.
TEST(BlobDifferences, ClassMapBlobsDifferByTheirEntries)
{
    KaDbDatabase db;
    KaSmartPtr<KaStreamBuf> three = classMapOf(db, 3), four = classMapOf(db, 4), none = classMapOf(db, 0);
    expectRebuilds(calculateClassMapDiff, KaHvDiffData::kClassMap, *four, *three);
    expectRebuilds(calculateClassMapDiff, KaHvDiffData::kClassMap, *three, *four);
    expectRebuilds(calculateClassMapDiff, KaHvDiffData::kClassMap, *none, *three);
}
