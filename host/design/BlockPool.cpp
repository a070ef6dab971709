#include "host/design/BlockPool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <utility>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define HN_DB_POOLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HN_DB_POOLED 0
#endif
#endif
#ifndef HN_DB_POOLED
#define HN_DB_POOLED 1
#endif

namespace KaDg {
namespace {

constexpr bool kPooled = HN_DB_POOLED;
constexpr std::size_t kGranule = 16;
// A free block holds the links of its lists, so none is smaller than three words.
constexpr std::size_t kSmallestBlock = 32;
constexpr std::size_t kSlots = kLargestPooledBlock / kGranule + 1;
// A thread takes fresh blocks, and hands surplus ones back, about this many bytes at a time.
constexpr std::size_t kBatchBytes = 64 * 1024;
constexpr std::size_t kCacheLine = 64;

static_assert(kLargestPooledBlock % kGranule == 0 && kGranule % alignof(std::max_align_t) == 0);

struct FreeBlock {
    FreeBlock* next;
    // In the first block of a batch that the pool shares between threads.
    FreeBlock* nextBatch;
    std::uint32_t count;
};
static_assert(sizeof(FreeBlock) <= kSmallestBlock);

std::size_t slotOf(std::size_t size)
{
    return (std::max(size, kSmallestBlock) + kGranule - 1) / kGranule;
}

std::size_t blockSize(std::size_t slot)
{
    return slot * kGranule;
}

std::uint32_t batchCount(std::size_t slot)
{
    return static_cast<std::uint32_t>(kBatchBytes / blockSize(slot));
}

struct List {
    FreeBlock* head = nullptr;
    std::uint32_t count = 0;

    void push(void* block)
    {
        head = new (block) FreeBlock{head, nullptr, 0};
        ++count;
    }
    void* pop()
    {
        FreeBlock* block = head;
        head = block->next;
        --count;
        return block;
    }
};

// The batches that threads handed back, for any thread to take.
class Shared {
public:
    void put(List list)
    {
        if (!list.head)
            return;
        const std::lock_guard lock(mutex_);
        list.head->nextBatch = batches_;
        list.head->count = list.count;
        batches_ = list.head;
    }

    List take()
    {
        const std::lock_guard lock(mutex_);
        FreeBlock* batch = batches_;
        if (!batch)
            return {};
        batches_ = batch->nextBatch;
        return {batch, batch->count};
    }

private:
    std::mutex mutex_;
    FreeBlock* batches_ = nullptr;
};

std::array<Shared, kSlots> shared;

// Fresh batches are cut from regions of large pages. The elements of a large design are most of the
// memory it takes, and faulting their pages in one small page at a time was most of its reading time;
// a large page costs the system about what a small one does, the more so where the system had the
// memory in use a moment ago (the file's bytes, handed back as the elements are built).
class Regions {
public:
    /// `bytes` on a cache line, or null when the system gives no region.
    std::byte* take(std::size_t bytes)
    {
        bytes = (bytes + kCacheLine - 1) / kCacheLine * kCacheLine;
        const std::lock_guard lock(mutex_);
        if (bytes > static_cast<std::size_t>(end_ - next_) && !mapRegion())
            return nullptr;
        return std::exchange(next_, next_ + bytes);
    }

private:
    static constexpr std::size_t kLargePage = 2 << 20;
    static constexpr std::size_t kRegionBytes = 32 << 20;

    // Mapped with a large page's room to spare and trimmed to large pages, which only an aligned
    // range can hold. Pages of the region that no block reaches are never touched.
    bool mapRegion()
    {
        void* mapped = mmap(nullptr, kRegionBytes + kLargePage, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return false;
        auto* const start = static_cast<std::byte*>(mapped);
        const auto address = reinterpret_cast<std::uintptr_t>(start);
        auto* const aligned = start + ((kLargePage - address % kLargePage) % kLargePage);
        if (aligned != start)
            munmap(start, static_cast<std::size_t>(aligned - start));
        if (const std::size_t tail = kLargePage - static_cast<std::size_t>(aligned - start); tail > 0)
            munmap(aligned + kRegionBytes, tail);
        madvise(aligned, kRegionBytes, MADV_HUGEPAGE);
        next_ = aligned;
        end_ = aligned + kRegionBytes;
        return true;
    }

    std::mutex mutex_;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
};

Regions regions;

// One size of a thread's blocks: those given back, a batch of them kept whole, and what is left of
// the last fresh chunk.
struct Slot {
    List current;
    List full;
    std::byte* fresh = nullptr;
    std::byte* freshEnd = nullptr;

    void* take(std::size_t slot)
    {
        if (current.head) [[likely]] {
            void* block = current.pop();
            prefetch(current.head, slot);
            return block;
        }
        return takeMore(slot);
    }

    // A block given back long ago has left the caches; the next one is fetched while this one is
    // filled, so that its owner does not wait for it.
    static void prefetch(const FreeBlock* next, std::size_t slot)
    {
        if (!next)
            return;
        const auto* bytes = reinterpret_cast<const char*>(next);
        for (std::size_t offset = 0; offset < blockSize(slot); offset += kCacheLine)
            __builtin_prefetch(bytes + offset, 1);
    }

    [[gnu::noinline]] void* takeMore(std::size_t slot)
    {
        if (full.head)
            current = std::exchange(full, {});
        else if (fresh == freshEnd)
            refill(slot);
        if (current.head)
            return current.pop();
        return std::exchange(fresh, fresh + blockSize(slot));
    }

    void give(void* block, std::size_t slot)
    {
        current.push(block);
        if (current.count >= batchCount(slot)) [[unlikely]]
            handBack(slot);
    }

    [[gnu::noinline]] void handBack(std::size_t slot)
    {
        shared[slot].put(std::exchange(full, {}));
        full = std::exchange(current, {});
    }

    void refill(std::size_t slot)
    {
        current = shared[slot].take();
        if (current.head)
            return;
        const std::size_t bytes = batchCount(slot) * blockSize(slot);
        // On a cache line, so that a block of whole lines spans no more of them than it must.
        fresh = regions.take(bytes);
        if (!fresh)
            fresh = static_cast<std::byte*>(::operator new(bytes, std::align_val_t(kCacheLine)));
        freshEnd = fresh + bytes;
    }

    void flush(std::size_t slot)
    {
        for (; fresh != freshEnd; fresh += blockSize(slot))
            current.push(fresh);
        shared[slot].put(std::exchange(current, {}));
        shared[slot].put(std::exchange(full, {}));
    }
};

enum class CacheState : unsigned char { kUnused, kInUse, kFlushed };

// Zero-initialised and trivially destructible, so that reaching it costs no guard.
struct ThreadCache {
    std::array<Slot, kSlots> slots;
    CacheState state = CacheState::kUnused;
};

thread_local ThreadCache cache;

// Hands the thread's blocks to the other threads when it ends.
struct CacheFlusher {
    ~CacheFlusher()
    {
        for (std::size_t slot = 0; slot < kSlots; ++slot)
            cache.slots[slot].flush(slot);
        cache.state = CacheState::kFlushed;
    }
    bool armed = false;
};

thread_local CacheFlusher flusher;

// The thread's lists once they are started, or null when they are gone: blocks of a thread that has
// ended its lists come and go straight through the shared lists.
[[gnu::noinline]] ThreadCache* startedCache()
{
    ThreadCache& own = cache;
    if (own.state == CacheState::kUnused) {
        flusher.armed = true;
        own.state = CacheState::kInUse;
    }
    return own.state == CacheState::kInUse ? &own : nullptr;
}

} // namespace

void* poolAllocate(std::size_t size)
{
    if (!kPooled || size > kLargestPooledBlock)
        return ::operator new(size);
    const std::size_t slot = slotOf(size);
    ThreadCache* own = &cache;
    if (own->state != CacheState::kInUse) [[unlikely]] {
        own = startedCache();
        if (!own)
            return ::operator new(blockSize(slot));
    }
    return own->slots[slot].take(slot);
}

void poolFree(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (!kPooled || size > kLargestPooledBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t slot = slotOf(size);
    ThreadCache* own = &cache;
    if (own->state != CacheState::kInUse) [[unlikely]] {
        own = startedCache();
        if (!own) {
            List single;
            single.push(block);
            shared[slot].put(single);
            return;
        }
    }
    own->slots[slot].give(block, slot);
}

} // namespace KaDg
