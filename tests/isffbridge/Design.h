#pragma once

#include "isffbridge/isff/Library.h"

#include "tests/support/DgnBytes.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

struct ListDeleter {
    void operator()(CIsffRecordsList* list) const { delete list; }
};
using Design = std::unique_ptr<CIsffRecordsList, ListDeleter>;

/// Loads the bytes through the library's stream entry.
Design loadDesign(const std::vector<std::uint8_t>& bytes);
inline Design loadDesign(const DgnBytes& bytes)
{
    return loadDesign(bytes.data());
}

/// The bytes that the library writes for the list.
std::vector<std::uint8_t> savedBytes(CIsffRecordsList& list);

/// Expects the saved design to hold the elements of `bytes` after their control block of 1538 bytes,
/// byte for byte, up to the end of the design.
void expectSameElements(const std::vector<std::uint8_t>& saved, const DgnBytes& bytes);

/// The record at `index` as the class expected; fails the test otherwise.
template <class Record>
Record& recordAt(CIsffRecordsList& list, std::size_t index)
{
    auto* record = dynamic_cast<Record*>(&list.at(index));
    if (!record)
        throw std::runtime_error("the record is of another class");
    return *record;
}

} // namespace test
