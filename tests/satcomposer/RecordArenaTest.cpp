#include "satcomposer/core/RecordArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace test {
namespace {

// Fills each block with its own number and finds them all again: blocks never overlap, in small chunks
// and in the large ones, which are placed on large page boundaries.
TEST(RecordArena, BlocksOfSmallAndLargeChunksStayApartAndAligned)
{
    constexpr std::size_t kBlocks = 12000;
    constexpr std::size_t kBytes = 1000; // about 12 MB: several chunks of the largest size
    const auto laneOf = [](std::size_t i) {
        return i % 3 ? ACIS::RecordArena::kWalked : ACIS::RecordArena::kOther;
    };
    ACIS::RecordArena arena;
    std::vector<unsigned char*> blocks;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        auto* block = static_cast<unsigned char*>(arena.allocate(kBytes - i % 7, laneOf(i)));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % ACIS::RecordArena::kAlignment, 0u);
        std::memset(block, static_cast<int>(i % 251), kBytes - i % 7);
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < kBlocks; ++i) {
        const std::size_t size = kBytes - i % 7;
        ASSERT_EQ(blocks[i][0], i % 251) << i;
        ASSERT_EQ(blocks[i][size - 1], i % 251) << i;
    }
    const std::size_t capacity = arena.capacity();
    EXPECT_GE(capacity, kBlocks * (kBytes - 6));
    // A block larger than any chunk gets a chunk of its own; after a reset the chunks serve again.
    auto* huge = static_cast<unsigned char*>(arena.allocate(std::size_t{9} << 20, ACIS::RecordArena::kOther));
    std::memset(huge, 1, std::size_t{9} << 20);
    const std::size_t withHuge = arena.capacity();
    EXPECT_GE(withHuge, capacity + (std::size_t{9} << 20));
    arena.reset();
    for (std::size_t i = 0; i < kBlocks; ++i)
        std::memset(arena.allocate(kBytes - i % 7, laneOf(i)), 2, kBytes - i % 7);
    EXPECT_EQ(arena.capacity(), withHuge);
}

} // namespace
} // namespace test
