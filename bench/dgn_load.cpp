// Loading and saving a design of line strings, against a floor that walks the frames and decodes
// every coordinate to a double.

#include "bench/support/Designs.h"
#include "bench/support/Ratio.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/Levels.h"
#include "isffbridge/isff/Library.h"
#include "isffbridge/isff/Shape.h"

#include "host/root/KaMemoryStream.h"

#include <cstdint>
#include <vector>

namespace {

// Compares the library's loading with a hand-written walk over the same bytes, then saving with
// loading. All designs are generated in memory, so no disk time enters. The loading time measured
// first serves three of the ratios: against the walk, against saving and against a design of a
// tenth of the size. A last pair of designs stresses named levels instead of line strings.
constexpr int kLineStrings = 300000;
constexpr int kLevels = 1;
// Byte offset, from the start of an element, of the word that holds its point count; the
// coordinates follow directly.
constexpr std::size_t kCountWord = 36;
constexpr int kGroups = 200000;

std::uint16_t wordAt(const std::uint8_t* bytes)
{
    // Low byte first: 34 12 in hexadecimal gives 0x1234.
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

/// The least a reader does: every frame, and every coordinate of every line string as a double.
double floorWalk(const std::vector<std::uint8_t>& bytes)
{
    double sum = 0;
    std::size_t at = 0;
    while (at + 4 <= bytes.size() && wordAt(&bytes[at]) != 0xFFFF) {
        // The second word counts the 16-bit words after the first four bytes: 20 there makes a
        // frame of 4 + 40 = 44 bytes. Even a length of 0 moves on by 4, so the walk ends.
        const std::size_t end = at + 4 + 2 * std::size_t(wordAt(&bytes[at + 2]));
        if ((wordAt(&bytes[at]) >> 8 & 127) == KaDgElement::kLineString && end <= bytes.size()) {
            const std::size_t count = wordAt(&bytes[at + kCountWord]);
            const std::uint8_t* p = &bytes[at + kCountWord + 2];
            // Two coordinates a point, each of four bytes with the high word first: 01 00 02 00 is
            // 0x00010002, or 65538. The cast to a signed type restores negative values. The check
            // against the end of the frame stops a count that is larger than the data.
            for (std::size_t i = 0; i < 2 * count && p + 4 <= bytes.data() + end; ++i, p += 4)
                sum += static_cast<std::int32_t>(std::uint32_t(wordAt(p)) << 16 | wordAt(p + 2));
        }
        at = end;
    }
    return sum;
}

/// Lines, then level groups eight an element: every named-level element after the first goes into
/// the first one's record.
std::vector<std::uint8_t> namedLevelDesign(int groups)
{
    CIsffRecordsList list;
    list.Create(KaDgElement::kDesignFileHeader, 8);
    // As many lines as there will be level elements at eight groups each: 25000 for 200000 groups.
    for (int i = 0; i < groups / 8; ++i) {
        auto* shape = static_cast<CIsffShape*>(list.Create(KaDgElement::kLine, 1));
        shape->SetPointsCount(2);
        shape->SetPointAt(1, {double(i), 1, 0});
    }
    auto* levels = static_cast<CIsffNamedLevel*>(list.Create(KaDgElement::kTableEntry, 6));
    levels->SetGroupsCount(groups);
    // Each group gets its own index as its ID, so no two are alike.
    for (int i = 0; i < groups; ++i)
        levels->SetGroupIDOfGroupAt(i, i);
    CIsffOutStream stream;
    I_dgLibraryObject.SaveDGNFile(stream, &list);
    stream << CIsffTermination();
    return {stream.bytes().begin(), stream.bytes().end()};
}

// The caller owns the list and must delete it; it outlives the stream, which is released on
// return.
CIsffRecordsList* load(const std::vector<std::uint8_t>& bytes)
{
    KaStreamBufPtr stream = KaMemoryStream::createNew(bytes);
    return static_cast<CIsffRecordsList*>(I_dgLibraryObject.LoadFile(stream, nullptr));
}

double loadSeconds(const std::vector<std::uint8_t>& bytes)
{
    CIsffRecordsList* list = nullptr;
    // The list of the previous run is deleted ahead of the next one, apart from the timed load.
    // Deleting null before the first run does nothing.
    const double time = bench::seconds([&] { list = load(bytes); },
                                       [&] {
                                           delete list;
                                           list = nullptr;
                                       });
    // Frees the list that the last run left.
    delete list;
    return time;
}

} // namespace

int main()
{
    const std::vector<std::uint8_t> bytes = bench::lineStringDesign(kLineStrings, kLevels);
    const std::vector<std::uint8_t> tenth = bench::lineStringDesign(kLineStrings / 10, kLevels);

    double sink = 0;
    // The sum is handed to DoNotOptimize, since otherwise the compiler could drop a walk whose
    // result nobody reads.
    const double floor = bench::seconds([&] { benchmark::DoNotOptimize(sink += floorWalk(bytes)); });
    const double loading = loadSeconds(bytes);
    bench::report("dgn_load_vs_floor", loading / floor, 8);

    // Loaded once outside the timing; the saving runs share this list, each with a new stream.
    CIsffRecordsList* list = load(bytes);
    const double saving = bench::seconds([&] {
        CIsffOutStream stream;
        I_dgLibraryObject.SaveDGNFile(stream, list);
        stream << CIsffTermination();
        benchmark::DoNotOptimize(stream.bytes().data());
    });
    delete list;
    bench::report("dgn_save_vs_load", saving / loading, 2);

    const double peak = bench::peakBytes([&] { delete load(bytes); });
    bench::report("dgn_load_memory_vs_file", peak / static_cast<double>(bytes.size()), 8);

    bench::report("dgn_load_tenfold_elements", loading / loadSeconds(tenth), 15);

    bench::report("dgn_load_tenfold_named_levels",
                  loadSeconds(namedLevelDesign(kGroups)) / loadSeconds(namedLevelDesign(kGroups / 10)), 15);
}
