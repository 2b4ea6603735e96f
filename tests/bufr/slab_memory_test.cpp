// The allocator of ecCodes' small blocks: blocks of every size stay apart and keep their
// bytes, blocks of malloc pass through, a used-up range falls back to malloc, and empty slabs
// give their pages back.

#include "bufr/slab_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace brisowell::test {
namespace {

struct Block {
    unsigned char* at;
    std::size_t bytes;
    unsigned char fill;
};

void fill(Block& b) { std::memset(b.at, b.fill, b.bytes); }
bool intact(const Block& b)
{
    for (std::size_t i = 0; i < b.bytes; ++i)
        if (b.at[i] != b.fill)
            return false;
    return true;
}

TEST(SlabMemory, BlocksOfEverySizeStayApartAndAreReused)
{
    SlabMemory memory(64 * SlabMemory::kSlabBytes);
    std::vector<Block> blocks;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t bytes = 1; bytes <= SlabMemory::kLargestSmall + 64; bytes += 7) {
            Block b{static_cast<unsigned char*>(memory.allocate(bytes)), bytes,
                    static_cast<unsigned char>(blocks.size())};
            ASSERT_NE(b.at, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.at) % 16, 0u);
            EXPECT_EQ(memory.owns(b.at), bytes <= SlabMemory::kLargestSmall) << bytes;
            fill(b);
            blocks.push_back(b);
        }
        // Every second block back: the others keep their bytes, and the next round takes
        // the freed places.
        std::vector<Block> kept;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (i % 2)
                memory.release(blocks[i].at);
            else
                kept.push_back(blocks[i]);
        }
        for (const Block& b : kept)
            EXPECT_TRUE(intact(b)) << b.bytes;
        blocks = kept;
    }
    for (const Block& b : blocks)
        memory.release(b.at);
    EXPECT_EQ(memory.slabsInUse(), 0u);
}

TEST(SlabMemory, ResizeKeepsTheBytesAcrossSizesAndAllocators)
{
    SlabMemory memory(16 * SlabMemory::kSlabBytes);
    struct Case {
        const char* why;
        void* block;
        std::size_t from, to;
    };
    const std::vector<Case> cases = {
        {"a small block grows within the slabs", memory.allocate(40), 40, 700},
        {"a small block grows beyond them, into malloc", memory.allocate(1000), 1000, 5000},
        {"a small block asked to shrink stays where it is", memory.allocate(500), 500, 100},
        {"a block malloc made (before the slabs took over) grows by realloc", std::malloc(64), 64, 3000},
        {"nothing yet: as allocate", nullptr, 0, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Block before{static_cast<unsigned char*>(c.block), c.from, 0x5A};
        if (c.block)
            fill(before);
        void* after = memory.resize(c.block, c.to);
        ASSERT_NE(after, nullptr);
        EXPECT_TRUE(intact({static_cast<unsigned char*>(after), std::min(c.from, c.to), 0x5A}));
        std::memset(after, 1, c.to); // all of it is usable
        memory.release(after);
    }
    EXPECT_EQ(memory.slabsInUse(), 0u);
}

TEST(SlabMemory, AUsedUpRangeFallsBackToMallocAndEmptySlabsGiveTheirPagesBack)
{
    SlabMemory memory(2 * SlabMemory::kSlabBytes);
    std::vector<void*> blocks;
    for (int i = 0; i < 3000; ++i) // 3000 blocks of 64 bytes: 2 slabs hold 2048
        blocks.push_back(memory.allocate(64));
    EXPECT_EQ(memory.slabsInUse(), 2u);
    EXPECT_TRUE(memory.owns(blocks.front()));
    EXPECT_FALSE(memory.owns(blocks.back()));
    std::memset(blocks.back(), 7, 64);
    for (void* b : blocks)
        memory.release(b);
    EXPECT_EQ(memory.slabsInUse(), 0u);
    EXPECT_EQ(memory.slabsReturned(), 0u) << "kept for the next message";
    memory.returnEmptySlabs();
    EXPECT_EQ(memory.slabsReturned(), 2u);
    // A slab whose pages went back serves again, zeroed, for another size.
    unsigned char* again = static_cast<unsigned char*>(memory.allocate(300));
    ASSERT_TRUE(memory.owns(again));
    EXPECT_EQ(again[0], 0);
    memory.release(again);
}

} // namespace
} // namespace brisowell::test
