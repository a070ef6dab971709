#pragma once

#include "host/root/KaStreamBuf.h"

#include <atomic>
#include <memory>
#include <span>
#include <vector>

/// One run of a section's bytes in the file, and the checksum of each of its pages: the first page
/// begins the run, and the last may be short.
struct KaPagedExtent {
    std::uint64_t fileOffset = 0;
    std::uint64_t size = 0;
    std::vector<std::uint32_t> pageChecks;
};

/// The size of a checked page of a section: its page size, but at least 0x100 bytes.
std::uint64_t kaPagedCheckedPage(std::uint32_t pageSize);
/// The number of checked pages of a run of `size` bytes.
std::uint64_t kaPagedPageCount(std::uint64_t size, std::uint32_t pageSize);

/// What the maps of a paged file say of one section.
struct KaPagedSectionInfo {
    KaString name;
    std::uint32_t pageSize = 0;
    std::uint32_t firstCode = 0;
    std::uint32_t secondCode = 0;
    std::vector<KaPagedExtent> extents;
};

/// A named section of a paged file, read and written as a stream of its own.
///
/// What a save of the file has made durable can be read but never overwritten: a write or a `truncate`
/// below the saved length throws `eFileWriteError`. New bytes are held until the file is saved. `readAt`
/// reads the file by position only, so loading threads may read together while nothing is written.
/// Each saved page is checked against its checksum the first time it is read; a page that fails its
/// check throws `eInvalidInput`.
class KaPagedSection final : public KaStreamBuf {
public:
    KaPagedSection(KaStreamBufPtr file, KaPagedSectionInfo info);

    const KaPagedSectionInfo& info() const { return info_; }
    std::uint64_t savedLength() const { return savedLength_; }

    /// Pads with zero bytes to the next multiple of the page size and moves to the end, so that what is
    /// written next begins a page.
    void openAppend();

    std::uint64_t length() const override { return savedLength_ + pending_.size(); }
    void readAt(std::uint64_t position, void* buffer, std::size_t count) const override;
    void putBytes(const void* buffer, std::size_t count) override;
    void truncate() override;

    /// The bytes not yet saved.
    const std::vector<std::uint8_t>& pending() const { return pending_; }
    /// The extent the pending bytes take when written at `fileOffset`, with their page checksums.
    KaPagedExtent pendingExtent(std::uint64_t fileOffset) const;
    /// After a save: the pending bytes now lie at `extent` of the file.
    void markSaved(const KaPagedExtent& extent);

private:
    void readSaved(std::uint64_t position, std::uint8_t* buffer, std::size_t count) const;
    void readPart(std::size_t index, std::uint64_t within, std::uint8_t* buffer, std::size_t count) const;
    void addChecked(const KaPagedExtent& extent);
    void requireUnsaved(const char* what) const;

    KaStreamBufPtr file_;
    KaPagedSectionInfo info_;
    std::vector<std::uint64_t> extentStarts_;
    // Per extent, whether each page has passed its check; set by whichever reader checks it first.
    std::vector<std::unique_ptr<std::atomic<bool>[]>> checked_;
    std::uint64_t savedLength_ = 0;
    std::vector<std::uint8_t> pending_;
};

using KaPagedSectionPtr = KaSmartPtr<KaPagedSection>;
