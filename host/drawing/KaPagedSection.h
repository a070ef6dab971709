#pragma once

#include "host/root/KaStreamBuf.h"

#include <vector>

/// One run of a section's bytes in the file.
struct KaPagedExtent {
    std::uint64_t fileOffset = 0;
    std::uint64_t size = 0;
};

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
    /// After a save: the pending bytes now lie at `extent` of the file.
    void markSaved(const KaPagedExtent& extent);

private:
    void readSaved(std::uint64_t position, std::uint8_t* buffer, std::size_t count) const;
    void requireUnsaved(const char* what) const;

    KaStreamBufPtr file_;
    KaPagedSectionInfo info_;
    std::vector<std::uint64_t> extentStarts_;
    std::uint64_t savedLength_ = 0;
    std::vector<std::uint8_t> pending_;
};

using KaPagedSectionPtr = KaSmartPtr<KaPagedSection>;
