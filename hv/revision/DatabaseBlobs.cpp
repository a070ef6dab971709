/*
 * Turns a drawing's header data, class map and byte blocks into blobs, and reads the first two
 * back. The header and class map writers run the database's output through a filer, close it and
 * frame the resulting data; the readers undo the framing, prepare a filer with rdInitData and feed
 * the fields back. Header blobs and the class maps of repository files carry the split value in
 * front, while the other class map form keeps it inside the data. The summary and application
 * fields carry no tags, so they must be read in exactly the order and number in which they were
 * written.
 */
#include "hv/revision/DatabaseBlobs.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbFilerController.h"
#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "hv/module/KaHskFiler.h"
#include "hv/module/ObjectDataStream.h"

#include <limits>

namespace {

// The count of custom properties is stored in 16 bits, which end at 65535.
constexpr std::size_t kCustomLimit = std::numeric_limits<std::uint16_t>::max();

// Takes two 32-bit integers, the day first; rdSummaryInfo relies on this size when it skips the
// times.
void wrTime(KaDbDwgFiler* filer, const KaTimeStamp& time)
{
    filer->wrInt32(static_cast<std::int32_t>(time.julianDay()));
    filer->wrInt32(static_cast<std::int32_t>(time.msecsPastMidnight()));
}

// The pointers lead into `info` and are good only while it lives.
std::array<const KaString*, 4> appTexts(const KaDbAppInfo& info)
{
    return {&info.name, &info.id, &info.version, &info.comment};
}

KaBinaryData dataAfterSplit(KaStreamBuf& blob, std::uint64_t& split)
{
    blob.rewind();
    // Checked before the read, so that a short blob is reported as damaged; one of exactly this
    // size gives empty data.
    if (blob.length() < kSplitValueSize)
        throw KaError(eInvalidInput, KaString("Damaged repository: a database blob is too short"));
    split = blob.get<std::uint64_t>();
    return KaBinaryData(blob.getVector(blob.bytesLeft()));
}

// The framing of a header blob, and of a repository file's class map: the split value, then the data.
KaSmartPtr<KaStreamBuf> splitPrefixed(std::uint64_t split, const KaBinaryData& data)
{
    auto blob = KaMemoryStream::createNew(0);
    blob->put<std::uint64_t>(split);
    blob->putBytes(data.data(), data.size());
    blob->rewind();
    return blob;
}

// Reads the data of a blob framed by `splitPrefixed` with `read(filer, data size)`.
template <class Read>
void readSplitPrefixed(KaStreamBuf& blob, KaDbDatabase* database, KaDbFilerController* controller, Read read)
{
    std::uint64_t split = 0;
    const KaBinaryData data = dataAfterSplit(blob, split);
    KaHskFiler filer;
    filer.openR(data, controller);
    filer.setDatabase(database);
    filer.setDataSize(static_cast<std::uint32_t>(split));
    filer.rdInitData();
    read(filer, data.size());
}

} // namespace

void wrSummaryInfo(KaDbDwgFiler* filer, KaDbDatabase* database)
{
    const KaDbDatabaseSummaryInfo info = kadbGetSummaryInfo(database);
    if (info.numCustomInfo() > kCustomLimit)
        throw KaError(eInvalidInput, KaString("Too many custom properties to store"));
    for (std::size_t i = 0; i < KaDbDatabaseSummaryInfo::kTextCount; ++i)
        filer->wrString(info.text(i));
    wrTime(filer, database->creationTime());
    wrTime(filer, database->updateTime());
    // A count past 32767 turns negative here and is restored by the unsigned cast in
    // rdSummaryInfo: 40000 is stored as -25536 and read as 40000.
    filer->wrInt16(static_cast<std::int16_t>(info.numCustomInfo()));
    for (std::size_t i = 0; i < info.numCustomInfo(); ++i) {
        filer->wrString(info.customInfo(i).first);
        filer->wrString(info.customInfo(i).second);
    }
}

void rdSummaryInfo(KaDbDwgFiler* filer, KaDbDatabase* database)
{
    KaDbDatabaseSummaryInfo info(database);
    for (std::size_t i = 0; i < KaDbDatabaseSummaryInfo::kTextCount; ++i)
        info.setText(i, filer->rdString());
    // Two times of two integers each are passed over to reach the count behind them.
    for (int i = 0; i < 4; ++i)
        filer->rdInt32();
    const auto count = static_cast<std::uint16_t>(filer->rdInt16());
    for (std::uint16_t i = 0; i < count; ++i) {
        // The key is read in a statement of its own, since C++ does not fix the order in which the
        // arguments of one call are evaluated.
        KaString key = filer->rdString();
        info.addCustomSummaryInfo(key, filer->rdString());
    }
    kadbPutSummaryInfo(info);
}

void wrAppInfo(KaDbDwgFiler* filer, KaDbDatabase* database)
{
    for (const KaString* text : appTexts(database->appInfo()))
        filer->wrString(*text);
}

void rdAppInfo(KaDbDwgFiler* filer, KaDbDatabase*)
{
    for (std::size_t i = 0; i < appTexts(KaDbAppInfo()).size(); ++i)
        filer->rdString();
}

KaSmartPtr<KaStreamBuf> wrDatabaseBlocks(KaDbDatabase* database)
{
    auto blob = KaMemoryStream::createNew(0);
    for (const KaBinaryData& block : database->blocks()) {
        if (block.size() > std::numeric_limits<std::uint32_t>::max())
            throw KaError(eInvalidInput, KaString("A database block is too long to store"));
        // An empty block still writes its zero length, so that the later blocks keep their places:
        // a block of 5 bytes takes 9, an empty one 4.
        blob->put<std::uint32_t>(static_cast<std::uint32_t>(block.size()));
        if (!block.empty())
            blob->putBytes(block.data(), block.size());
    }
    blob->rewind();
    return blob;
}

KaSmartPtr<KaStreamBuf> headerBlob(KaDbDatabase* database, KaDbFilerController* controller)
{
    KaHskFiler filer;
    KaBinaryData data, strings, ids;
    filer.openW(data, strings, ids, controller);
    filer.setDatabase(database);
    database->dwgOutFields(&filer);
    wrSummaryInfo(&filer, database);
    wrAppInfo(&filer, database);
    filer.close();
    return splitPrefixed(filer.splitValue(), data);
}

void readHeaderBlob(KaStreamBuf& blob, KaDbDatabase* database, KaDbFilerController* controller)
{
    readSplitPrefixed(blob, database, controller, [&](KaHskFiler& filer, std::size_t) {
        database->dwgInFields(&filer);
        rdSummaryInfo(&filer, database);
        rdAppInfo(&filer, database);
    });
}

KaSmartPtr<KaStreamBuf> classMapBlob(KaDbDatabase* database, KaDbFilerController* controller)
{
    KaHskFiler filer;
    KaBinaryData data, strings, ids;
    filer.openW(data, strings, ids, controller);
    filer.setDatabase(database);
    // The place for the data size is reserved before the class data is written, so that it stands
    // first; readClassMapBlob therefore makes no setDataSize call.
    filer.reserveDataSizePos();
    database->classMap().dwgOutClassesData(&filer);
    filer.close();
    return KaMemoryStream::createNew(std::vector<std::uint8_t>(data.begin(), data.end()));
}

void readClassMapBlob(KaStreamBuf& blob, KaDbDatabase* database, KaDbFilerController* controller)
{
    blob.rewind();
    const KaBinaryData data(blob.getVector(blob.length()));
    KaHskFiler filer;
    filer.openR(data, controller);
    filer.setDatabase(database);
    filer.rdInitData();
    controller->loadClasses(&filer, data.size());
}

KaSmartPtr<KaStreamBuf> prefixedClassMapBlob(KaDbDatabase* database, KaDbFilerController* controller)
{
    KaHskFiler filer;
    KaBinaryData data, strings, ids;
    filer.openW(data, strings, ids, controller);
    filer.setDatabase(database);
    database->classMap().dwgOutClassesData(&filer);
    filer.close();
    return splitPrefixed(filer.splitValue(), data);
}

void readPrefixedClassMapBlob(KaStreamBuf& blob, KaDbDatabase* database, KaDbFilerController* controller)
{
    // The size handed on is that of the data behind the split value, not of the whole blob.
    readSplitPrefixed(blob, database, controller,
                      [&](KaHskFiler& filer, std::size_t size) { controller->loadClasses(&filer, size); });
}
