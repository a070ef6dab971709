#pragma once

#include "satcomposer/core/Entity.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace ACIS {

/// The memory of a model's records: chunks handed out front to back, so that records made one after
/// another lie side by side. Nothing is given back before `reset` or the arena's end; a record's
/// destructor leaves its bytes in place. Files that took records from one another share the arena
/// through a `std::shared_ptr`, and it lives as long as the last of them. One thread at a time.
class RecordArena {
public:
    /// Records that the walks follow from one to the next lie apart from those they pass over.
    enum Lane : unsigned { kWalked, kOther, kLanes };

    RecordArena() = default;
    RecordArena(const RecordArena&) = delete;
    RecordArena& operator=(const RecordArena&) = delete;
    ~RecordArena();

    /// `size` bytes aligned to `kAlignment`, in `lane`; throws the host allocator's failure.
    void* allocate(std::size_t size, Lane lane);
    /// Marks a block given back; under the address sanitizer its bytes become unreadable.
    static void release(void* block, std::size_t size);
    /// Forgets every block and keeps the chunks for the next records. The caller guarantees that no
    /// record placed here is alive.
    void reset();
    /// The bytes held in chunks.
    std::size_t capacity() const;

    static constexpr std::size_t kAlignment = kRecordAlignment;

private:
    // `bytes` lie within `storage`, at the alignment the chunk's size asks for.
    struct Chunk {
        std::unique_ptr<std::byte[]> storage;
        std::byte* bytes;
        std::size_t size;
    };

    struct Run {
        std::vector<Chunk> chunks;
        std::size_t current = 0; // the chunk blocks are taken from
        std::size_t used = 0;    // bytes taken from it

        bool fits(std::size_t size) const;
        void nextChunk(std::size_t size);
    };

    Run runs_[kLanes];
};

} // namespace ACIS
