// Import and threaded checkout of a large drawing in the repository file and in the SQLite storage:
// import against filing and digesting every object, loading on 8 threads against loading on 1.

#include "bench/support/Ratio.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxDynamicLinker.h"
#include "host/root/KaSystemServices.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/revision/KaHvLoadMTProc.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/KaHvSqliteStorage.h"

#include <filesystem>

namespace {

constexpr int kLines = 100'000;

KaSmartPtr<KaDbDatabase> drawingOf(int lines)
{
    auto database = kaCreate<KaDbDatabase>();
    const auto space = kadbOpen<KaDbBlockTableRecord>(database->modelSpaceId());
    for (int i = 0; i < lines; ++i) {
        auto line = kaCreate<KaDbLine>();
        line->endPoint = {double(i), 1, 0};
        space->appendKaDbEntity(line.get());
    }
    return database;
}

double filing(KaDbDatabase& db)
{
    return bench::seconds([&] {
        for (KaHandleTreeIterator it(db.handleTree()); !it.done(); it.next()) {
            KaSmartPtr<KaStreamBuf> stream =
                kadbGetObjectDataStream(it.getCurrentObjectId().safeOpenObject().get(), nullptr);
            KaHvDigest digest;
            computeStreamDigest(*stream, stream->length(), digest);
        }
    });
}

double threadedLoad(KaHvStorage& storage, int threads)
{
    KaSmartPtr<KaDbDatabase> copy;
    KaSmartPtr<KaHvLoadMTProc> procedure;
    // Each run loads a fresh partial checkout.
    return bench::seconds([&] { kaHvLoadOnThreads(*procedure, threads); },
                          [&] {
                              procedure.reset();
                              copy = KaHvRevisionControl::checkout(&storage, nullptr, L"main", L"main", true);
                              procedure = KaHvLoadMTProc::createObject(copy.get(), &storage);
                          });
}

void measure(const char* name, KaHvStorage& storage, KaHvRepositoryFile* file, double floor)
{
    KaSmartPtr<KaDbDatabase> drawing = drawingOf(kLines);
    const KaHvCommitInfo info(L"bench", L"", KaTimeStamp(2460000, 0), nullptr);
    const double import = bench::seconds([&] {
        KaHvRevisionControl::import(&storage, drawing.get(), L"main", info);
        if (file)
            file->save();
    });
    bench::report((std::string(name) + "_import_vs_filing").c_str(), import / floor, file ? 3 : 8);
    bench::report((std::string(name) + "_8_threads_vs_1").c_str(),
                  threadedLoad(storage, 8) / threadedLoad(storage, 1), 0.5);
}

} // namespace

int main()
{
    kadbInitialize();
    const auto loaded = karxDynamicLinker()->loadModule(L"HX_Hv");
    const auto folder = std::filesystem::temp_directory_path() / "hv_repository_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    KaSmartPtr<KaDbDatabase> sample = drawingOf(kLines);
    const double floor = filing(*sample);

    auto file = KaHvRepositoryFile::create(karxSystemServices()->createFile(
        KaString((folder / "drawing.hv").string()), kFileReadWrite, kShareDenyNo, kCreateAlways));
    measure("file", *file, file.get(), floor);
    auto sqlite = kaCreate<KaHvSqliteStorage>();
    sqlite->open(KaString((folder / "drawing.sqlite").string()));
    measure("sqlite", *sqlite, nullptr, floor);
    std::filesystem::remove_all(folder);
    return 0;
}
