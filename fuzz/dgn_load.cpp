// Loads a design from the bytes and, when it loads, saves it into memory and loads that again, twice.

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Library.h"

#include "host/root/KaError.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::vector<std::uint8_t> saved(CIsffRecordsList& list)
{
    CIsffOutStream stream;
    I_dgLibraryObject.SaveDGNFile(stream, &list);
    stream << CIsffTermination();
    return {stream.bytes().begin(), stream.bytes().end()};
}

bool load(std::vector<std::uint8_t> bytes, CIsffRecordsList& list)
{
    try {
        CIsffStream stream(std::move(bytes));
        I_dgLibraryObject.LoadDGNFile(stream, -1, &list, -1, nullptr);
        return true;
    } catch (const KaError&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CIsffRecordsList list;
    if (!load({data, data + size}, list))
        return 0;
    std::vector<std::uint8_t> first;
    try {
        first = saved(list);
    } catch (const KaError&) {
        return 0; // a record that cannot be written
    }
    // Some fields settle only on the second save (a view with an empty rectangle is written closed);
    // from then on what is written must read back and write the same.
    CIsffRecordsList again, third;
    if (!load(first, again))
        std::abort();
    const std::vector<std::uint8_t> second = saved(again);
    if (!load(second, third) || saved(third) != second)
        std::abort();
    return 0;
}
