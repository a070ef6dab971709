#pragma once

#include "hv/schema/KaHvBinarySchemaIteratorImpl.h"

#include <vector>

class KaDwgR21FileSplitStream;

/// The place of one value of a difference record in its class's schema: the entry header.
struct DiffEntry {
    std::vector<std::int32_t> indexPath;
    std::vector<std::uint16_t> frameNames;
    std::vector<std::uint16_t> frameSchemes;
    std::uint32_t index = 0;
    std::uint16_t elementName = 0;
    std::uint8_t depth = 0;
    std::uint8_t entryKind = 0;
    bool consumed = true;

    /// Reads one entry header; the entry is then pending.
    void getNext(KaDwgR21FileSplitStream& filer);
    void clear();
    /// Whether `base` stands where the pending entry applies.
    bool matches(const KaHvBinarySchemaIteratorImpl& base) const;
};

/// Writes the header of the target side's position, with the kind chosen against the base side. False,
/// with nothing written, when the target stands on no named element.
bool writeDiff(KaDwgR21FileSplitStream& out, const KaHvBinarySchemaIteratorImpl& target,
               const KaHvBinarySchemaIteratorImpl& base);
