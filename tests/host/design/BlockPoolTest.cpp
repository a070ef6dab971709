/*
 * Checks the block pool from several threads, and then an element that outlives both its database
 * and its thread. A block is filled with a mark byte when taken, so a later write into it by
 * another holder or by the pool shows up when intact reads it back.
 */
#include "host/design/BlockPool.h"
#include "host/design/Classes.h"
#include "tests/host/design/DesignFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Block {
    unsigned char* bytes;
    std::size_t size;
    unsigned char mark;
};

// Sizes on both sides of each class boundary, and beyond the largest pooled block.
std::size_t sizeAt(std::size_t i)
{
    constexpr std::size_t kSizes[] = {1, 16, 17, 32, 33, 200, 272, 1023, 1024, 1025, 4000};
    return kSizes[i % std::size(kSizes)];
}

Block take(std::size_t i, unsigned char mark)
{
    // The size is kept with the block, because poolFree has to be given it again.
    Block block{static_cast<unsigned char*>(KaDg::poolAllocate(sizeAt(i))), sizeAt(i), mark};
    std::memset(block.bytes, mark, block.size);
    return block;
}

bool intact(const Block& block)
{
    return std::all_of(block.bytes, block.bytes + block.size,
                       [&](unsigned char c) { return c == block.mark; });
}

void giveBack(const Block& block)
{
    KaDg::poolFree(block.bytes, block.size);
}

// No two blocks handed out at the same time share a byte, and each is aligned for any type.
void expectApart(std::vector<Block> blocks)
{
    // Sorted by address, the blocks need comparing with their neighbours alone.
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.bytes < b.bytes; });
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i].bytes) % alignof(std::max_align_t), 0u);
        if (i > 0) {
            ASSERT_LE(blocks[i - 1].bytes + blocks[i - 1].size, blocks[i].bytes);
        }
    }
}

TEST(BlockPool, BlocksGivenBackOnOtherThreadsAreHandedOutAgainWhole)
{
    constexpr int kThreads = 4;
    constexpr std::size_t kBlocksEach = 6000;
    std::mutex mutex;
    std::vector<Block> passed;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Marks run from t * 50 to t * 50 + 49, so the four threads use 0 to 199. The second
            // round below uses 201 to 250, which tells its blocks from the passed ones.
            std::vector<Block> own;
            for (std::size_t i = 0; i < kBlocksEach; ++i)
                own.push_back(take(i, static_cast<unsigned char>(t * 50 + i % 50)));
            // Half goes to the other threads; the rest is given back here, before the thread ends.
            const std::lock_guard lock(mutex);
            for (std::size_t i = 0; i < own.size(); ++i) {
                if (i % 2 == 0)
                    passed.push_back(own[i]);
                else
                    giveBack(own[i]);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();

    for (const Block& block : passed)
        EXPECT_TRUE(intact(block));
    // The 12000 passed blocks stay taken while 24000 more are requested, so a block handed out
    // twice, or handed out while still in use, would overlap here.
    std::vector<Block> live = passed;
    for (std::size_t i = 0; i < kThreads * kBlocksEach; ++i)
        live.push_back(take(i, static_cast<unsigned char>(250 - i % 50)));
    expectApart(live);
    for (const Block& block : live) {
        EXPECT_TRUE(intact(block));
        giveBack(block);
    }
}

using Pool = test::DesignFixture;

TEST_F(Pool, ElementsOutliveTheDatabaseAndTheThreadThatMadeThem)
{
    // The database lives and dies inside the thread; the join makes sure that both are gone before
    // the line is read.
    KaSmartPtr<KaDgLineString3d> kept;
    std::thread([&] {
        const auto db = KaDgDatabase::createObject();
        db->initialize(false);
        const auto model = kaCast<KaDgModel>(db->getActiveModelId().safeOpenObject(KaDg::kForWrite));
        for (int i = 0; i < 1000; ++i) {
            auto line = KaDgLineString3d::createObject();
            for (int v = 0; v <= i % 40; ++v)
                line->addVertex({double(i), double(v), 0});
            model->addElement(line.get());
            if (i == 777)
                kept = line;
        }
    }).join();
    ASSERT_EQ(kept->getVerticesCount(), 777u % 40 + 1);
    EXPECT_EQ(kept->getVertexAt(17), KaGePoint3d(777, 17, 0));
    EXPECT_FALSE(kept->isDBRO());
}

} // namespace
