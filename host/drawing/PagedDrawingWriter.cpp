#include "host/drawing/PagedDrawingWriter.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbObject.h"
#include "host/drawing/KaDwgFileSplitStream.h"
#include "host/drawing/KaPagedFile.h"

namespace {

constexpr std::uint32_t kHeaderPage = 0x1000;
constexpr std::uint32_t kObjectsPage = 0x8000;
constexpr std::uint32_t kPlainCode = 1;
constexpr std::uint32_t kObjectsCode = 2;

// The split value, then the byte count and the bytes of the filed fields.
template <class Filing>
void putFiled(KaStreamBuf& out, KaDbDatabase& database, Filing filing)
{
    KaDwgR21FileSplitStream filer;
    KaBinaryData data, strings, ids;
    filer.openW(data, strings, ids, nullptr);
    filer.setDatabase(&database);
    filing(filer);
    filer.close();
    out.put<std::uint64_t>(filer.splitValue());
    out.put<std::uint64_t>(data.size());
    out.putBytes(data.data(), data.size());
}

void putName(KaStreamBuf& out, const KaString& name)
{
    const KaAnsiString utf8 = name.toUtf8();
    out.put<std::uint32_t>(static_cast<std::uint32_t>(utf8.size()));
    out.putBytes(utf8.data(), utf8.size());
}

} // namespace

void kadbWritePagedDrawing(KaDbDatabase& database, const KaStreamBufPtr& file)
{
    file->rewind();
    file->truncate();
    KaPagedFile paged = KaPagedFile::create(file);
    KaPagedSection& header = paged.addSection(L"Header", kHeaderPage, kPlainCode, kPlainCode);
    putFiled(header, database, [&](KaDbDwgFiler& filer) { database.dwgOutFields(&filer); });

    KaPagedSection& objects = paged.addSection(L"Objects", kObjectsPage, kObjectsCode, kObjectsCode);
    for (KaHandleTreeIterator at(database.handleTree()); !at.done(); at.next()) {
        const KaDbObjectId id = at.getCurrentObjectId();
        if (id.isErased())
            continue;
        const KaDbObjectPtr object = id.openObject();
        if (!object)
            continue;
        objects.put<std::uint64_t>(id.handle().value());
        putName(objects, object->isA()->name());
        putFiled(objects, database, [&](KaDbDwgFiler& filer) { object->dwgOutFields(&filer); });
    }
    paged.save();
}
