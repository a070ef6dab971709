#pragma once

#include "host/drawing/KaPagedSection.h"
#include "host/drawing/PagedFileRecords.h"

#include <map>

/// A file of named sections that every save only appends to.
///
/// A save writes the sections' new bytes and then the maps at the end of the file and syncs them; only
/// then does it write and sync the checksummed header record, in the slot the save before did not use.
/// Opening takes the newest intact header, so a save torn at any point leaves the file as the save before
/// left it; maps that fail their checksum under it, and saved pages that fail theirs, are damage. Opening
/// holds the file's shared lock, and so waits for a save under way. A save holds the file's exclusive lock
/// throughout and reads the file's length and headers again under it; it is refused, with nothing changed,
/// when another writer has saved the file since this one opened or last saved it, or when the file has
/// lost its name (another file was renamed over it). The first save of a new file also syncs its folder.
/// When the last sync fails, the header slot is written back as it was; should that fail too, the save has
/// failed but may still have reached the disk.
///
/// One thread uses a paged file at a time; its sections' `readAt` may be called from several.
class KaPagedFile {
public:
    /// A new file, written over `file` by the first save.
    static KaPagedFile create(KaStreamBufPtr file);
    /// Throws `eInvalidInput`: "Invalid file: no intact header record" when no save of the file is intact,
    /// and another "Invalid file" message when the maps of the newest save are damaged.
    static KaPagedFile open(KaStreamBufPtr file);

    /// Throws `eDuplicateKey` when a section of the name exists.
    KaPagedSection& addSection(const KaString& name, std::uint32_t pageSize, std::uint32_t firstCode,
                               std::uint32_t secondCode);
    /// Null when there is none of the name.
    KaPagedSection* findSection(const KaString& name) const;
    /// The section of the name, as a stream its holder keeps alive.
    KaPagedSectionPtr section(const KaString& name) const;

    void save();
    /// Throws `eFileWriteError` when another writer has saved the file since this one opened or last
    /// saved it, as a save would; for a caller that replaces the file rather than saving it, which holds
    /// the file's lock from this check on.
    void refuseIfChangedElsewhere() const;
    /// The number of saves the file has seen.
    std::uint64_t saveCount() const { return header_.sequence; }
    const KaStreamBufPtr& file() const { return file_; }

private:
    explicit KaPagedFile(KaStreamBufPtr file) : file_(std::move(file)) {}

    std::optional<KaPagedHeader> newestHeader() const;
    std::optional<KaPagedHeader> readSlot(std::uint64_t offset) const;
    bool mapsIntact(const KaPagedHeader& header) const;
    std::vector<std::uint8_t> readBytes(std::uint64_t offset, std::uint64_t size) const;
    void appendAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);

    KaStreamBufPtr file_;
    KaPagedHeader header_;
    std::vector<KaPagedSectionPtr> sections_;
};
