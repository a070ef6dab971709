// Converting a design of line strings, against loading it alone.

#include "bench/support/Designs.h"
#include "bench/support/Ratio.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/Library.h"
#include "isffbridge/isff/Shape.h"

#include "host/design/Classes.h"
#include "host/design/KaIsffBridgeModule.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxDynamicLinker.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Makes designs in memory as bytes and times their conversion into a new database through the
// bridge module. The same bytes are also loaded into a bare record list, which gives the base that
// conversion is compared with. Further ratios set the conversion's peak memory against the size of
// the input, and its time against that for a tenth of the elements.
constexpr int kLineStrings = 300000;
constexpr int kLevels = 63;

// Lines, and a solid after every second one.
std::vector<std::uint8_t> linesAndSolids(int lines)
{
    CIsffRecordsList list;
    list.Create(KaDgElement::kDesignFileHeader, 8);
    for (int i = 0; i < lines; ++i) {
        auto* line = static_cast<CIsffShape*>(list.Create(KaDgElement::kLine, 1));
        line->SetPointAt(0, {double(i), 0, 0});
        line->SetPointAt(1, {double(i), 10, 0});
        // Even indexes get the solid, so 100000 lines bring 50000 solids.
        if (i % 2 == 0)
            list.Create(KaDgElement::kSolid, 1);
    }
    CIsffOutStream stream;
    I_dgLibraryObject.SaveDGNFile(stream, &list);
    stream << CIsffTermination();
    return {stream.bytes().begin(), stream.bytes().end()};
}

KaIsffBridgeModule& bridge()
{
    // Loaded at the first call and held from then on. The reference cast throws if the module is
    // of another class.
    static const KaSmartPtr<KaRxModule> module = karxDynamicLinker()->loadModule(L"HN_IsffBridge");
    return dynamic_cast<KaIsffBridgeModule&>(*module);
}

void convert(const std::vector<std::uint8_t>& bytes, KaSmartPtr<KaDgDatabase>& database)
{
    database = KaDgDatabase::createObject();
    KaSmartPtr<KaStreamBuf> stream = KaMemoryStream::createNew(bytes);
    bridge().readFile(database.get(), stream);
}

double convertSeconds(const std::vector<std::uint8_t>& bytes)
{
    KaSmartPtr<KaDgDatabase> database;
    // The second callable runs ahead of a conversion and drops the previous database, so that
    // freeing it is kept apart from the job.
    return bench::seconds([&] { convert(bytes, database); }, [&] { database.reset(); });
}

} // namespace

int main()
{
    const std::vector<std::uint8_t> bytes = bench::lineStringDesign(kLineStrings, kLevels);
    const std::vector<std::uint8_t> tenth = bench::lineStringDesign(kLineStrings / 10, kLevels);
    // Loads the module now, so that the first timed conversion does not include it.
    bridge();

    I_dgRecordsList* list = nullptr;
    const double loading = bench::seconds(
        [&] {
            KaStreamBufPtr stream = KaMemoryStream::createNew(bytes);
            list = I_dgLibraryObject.LoadFile(stream, nullptr);
        },
        [&] {
            // The exchange clears the pointer as it hands the list over, so a list is deleted
            // once; before the first run there is none.
            if (list)
                I_dgLibraryObject.DeleteList(std::exchange(list, nullptr));
        });
    // The list of the last run is still held here.
    if (list)
        I_dgLibraryObject.DeleteList(list);

    const double converting = convertSeconds(bytes);
    bench::report("dgn_import_vs_load", converting / loading, 2.5);

    const double peak = bench::peakBytes([&] {
        // Local to the job, so the database is released within it; the input bytes were made
        // before.
        KaSmartPtr<KaDgDatabase> database;
        convert(bytes, database);
    });
    bench::report("dgn_import_memory_vs_file", peak / static_cast<double>(bytes.size()), 16);
    bench::report("dgn_import_tenfold_elements", converting / convertSeconds(tenth), 15);

    constexpr int kLines = 100000;
    bench::report("dgn_import_tenfold_lines_and_solids",
                  convertSeconds(linesAndSolids(kLines)) / convertSeconds(linesAndSolids(kLines / 10)), 15);
}
