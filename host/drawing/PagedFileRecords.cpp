#include "host/drawing/PagedFileRecords.h"

#include "common/LittleEndian.h"
#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"

#include <zlib.h>

#include <cstring>

namespace {

constexpr char kMagic[8] = {'H', 'X', 'P', 'A', 'G', 'E', 'D', '2'};

// Each copy is the magic and the header's fields. Both checksums stand at the end of the record, so that
// a record torn before them has neither copy intact, and the save falls back as a whole.
constexpr std::size_t kHeaderCopyBytes = 36;
struct HeaderCopy {
    std::size_t offset;
    std::size_t checksumAt;
};
constexpr HeaderCopy kHeaderCopies[] = {{0, kPagedHeaderRecord - 4},
                                        {kHeaderCopyBytes, kPagedHeaderRecord - 8}};
// The least a section takes in the maps: name length, three numbers, extent count.
constexpr std::uint64_t kLeastSectionBytes = 4 + 4 * 3 + 4;
// An extent's offset, size and the checksum of its one page at least.
constexpr std::uint64_t kExtentBytes = 8 + 8 + 4;
constexpr std::uint32_t kMaxNameBytes = 1024;

[[noreturn]] void damaged()
{
    throw KaError(eInvalidInput, KaString("Invalid file: the sections map is damaged"));
}

std::uint32_t checkedCount(KaStreamBuf& in, std::uint64_t unit)
{
    const auto count = in.get<std::uint32_t>();
    if (count > in.bytesLeft() / unit)
        damaged();
    return count;
}

void putName(KaStreamBuf& out, const KaString& name)
{
    const KaAnsiString utf8 = name.toUtf8();
    out.put<std::uint32_t>(static_cast<std::uint32_t>(utf8.size()));
    out.putBytes(utf8.data(), utf8.size());
}

KaString getName(KaStreamBuf& in)
{
    const auto size = in.get<std::uint32_t>();
    if (size > kMaxNameBytes || size > in.bytesLeft())
        damaged();
    const std::vector<std::uint8_t> bytes = in.getVector(size);
    return KaString(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

KaPagedSectionInfo getSection(KaStreamBuf& in, std::uint64_t fileEnd)
{
    KaPagedSectionInfo section;
    section.name = getName(in);
    section.pageSize = in.get<std::uint32_t>();
    section.firstCode = in.get<std::uint32_t>();
    section.secondCode = in.get<std::uint32_t>();
    const std::uint32_t extents = checkedCount(in, kExtentBytes);
    for (std::uint32_t i = 0; i < extents; ++i) {
        KaPagedExtent extent{in.get<std::uint64_t>(), in.get<std::uint64_t>(), {}};
        if (extent.fileOffset < kPagedHeaderArea || extent.fileOffset > fileEnd ||
            extent.size > fileEnd - extent.fileOffset || extent.size == 0)
            damaged();
        const std::uint64_t pages = kaPagedPageCount(extent.size, section.pageSize);
        if (pages > in.bytesLeft() / sizeof(std::uint32_t))
            damaged();
        extent.pageChecks.resize(static_cast<std::size_t>(pages));
        for (std::uint32_t& check : extent.pageChecks)
            check = in.get<std::uint32_t>();
        section.extents.push_back(std::move(extent));
    }
    return section;
}

} // namespace

std::uint32_t pagedChecksum(std::span<const std::uint8_t> bytes)
{
    uLong crc = crc32_z(0, nullptr, 0);
    crc = crc32_z(crc, bytes.data(), bytes.size());
    return static_cast<std::uint32_t>(crc);
}

std::vector<std::uint8_t> encodeHeader(const KaPagedHeader& header)
{
    std::vector<std::uint8_t> bytes(kPagedHeaderRecord, 0);
    for (const HeaderCopy& copy : kHeaderCopies) {
        std::uint8_t* at = bytes.data() + copy.offset;
        std::memcpy(at, kMagic, sizeof kMagic);
        halvex::storeLittle(at + 8, header.sequence);
        halvex::storeLittle(at + 16, header.mapsOffset);
        halvex::storeLittle(at + 24, header.mapsLength);
        halvex::storeLittle(at + 32, header.mapsChecksum);
        halvex::storeLittle(bytes.data() + copy.checksumAt, pagedChecksum({at, kHeaderCopyBytes}));
    }
    return bytes;
}

std::optional<KaPagedHeader> decodeHeader(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kPagedHeaderRecord)
        return std::nullopt;
    std::optional<KaPagedHeader> newest;
    for (const HeaderCopy& copy : kHeaderCopies) {
        const std::span<const std::uint8_t> fields = bytes.subspan(copy.offset, kHeaderCopyBytes);
        if (std::memcmp(fields.data(), kMagic, sizeof kMagic) != 0 ||
            halvex::loadLittle<std::uint32_t>(bytes.data() + copy.checksumAt) != pagedChecksum(fields))
            continue;
        KaPagedHeader header;
        header.sequence = halvex::loadLittle<std::uint64_t>(fields.data() + 8);
        header.mapsOffset = halvex::loadLittle<std::uint64_t>(fields.data() + 16);
        header.mapsLength = halvex::loadLittle<std::uint64_t>(fields.data() + 24);
        header.mapsChecksum = halvex::loadLittle<std::uint32_t>(fields.data() + 32);
        if (!newest || header.sequence > newest->sequence)
            newest = header;
    }
    return newest;
}

std::vector<std::uint8_t> encodeMaps(const std::vector<KaPagedSectionInfo>& sections)
{
    auto out = KaMemoryStream::createNew();
    out->put<std::uint32_t>(static_cast<std::uint32_t>(sections.size()));
    for (const KaPagedSectionInfo& section : sections) {
        putName(*out, section.name);
        out->put(section.pageSize);
        out->put(section.firstCode);
        out->put(section.secondCode);
        out->put<std::uint32_t>(static_cast<std::uint32_t>(section.extents.size()));
        for (const KaPagedExtent& extent : section.extents) {
            out->put(extent.fileOffset);
            out->put(extent.size);
            for (const std::uint32_t check : extent.pageChecks)
                out->put(check);
        }
    }
    out->rewind();
    return out->getVector(out->length());
}

std::vector<KaPagedSectionInfo> decodeMaps(std::span<const std::uint8_t> bytes, std::uint64_t fileEnd)
{
    auto in = KaFlatMemStream::createNew(bytes.data(), bytes.size());
    std::vector<KaPagedSectionInfo> sections;
    try {
        const std::uint32_t count = checkedCount(*in, kLeastSectionBytes);
        for (std::uint32_t i = 0; i < count; ++i)
            sections.push_back(getSection(*in, fileEnd));
    } catch (const KaError& error) {
        if (error.code() == eEndOfFile)
            damaged();
        throw;
    }
    return sections;
}
