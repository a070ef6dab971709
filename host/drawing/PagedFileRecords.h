#pragma once

#include "host/drawing/KaPagedSection.h"

#include <optional>
#include <span>

/// The header area is two slots; saves use them in turn, so that a torn header leaves the one of the
/// save before. A slot's record holds two copies of the header, so that a damaged byte leaves one.
constexpr std::uint64_t kPagedHeaderArea = 0x100;
constexpr std::uint64_t kPagedHeaderSlot = 0x80;
constexpr std::size_t kPagedHeaderRecord = 108;

/// The record of one save: where its maps lie and the checksum over them.
struct KaPagedHeader {
    std::uint64_t sequence = 0;
    std::uint64_t mapsOffset = 0;
    std::uint64_t mapsLength = 0;
    std::uint32_t mapsChecksum = 0;

    std::uint64_t slotOffset() const { return (sequence % 2) * kPagedHeaderSlot; }
};

std::vector<std::uint8_t> encodeHeader(const KaPagedHeader& header);
/// Null when neither copy in the bytes is intact; the newer when both are.
std::optional<KaPagedHeader> decodeHeader(std::span<const std::uint8_t> bytes);

/// The sections map and the pages of every section, as one record.
std::vector<std::uint8_t> encodeMaps(const std::vector<KaPagedSectionInfo>& sections);
/// Throws `eInvalidInput` on damage; every extent must lie inside `fileEnd`.
std::vector<KaPagedSectionInfo> decodeMaps(std::span<const std::uint8_t> bytes, std::uint64_t fileEnd);

std::uint32_t pagedChecksum(std::span<const std::uint8_t> bytes);
