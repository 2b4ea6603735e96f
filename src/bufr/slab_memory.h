#pragma once

// Memory for ecCodes' many small blocks. Decoding one SYNOP message makes and frees some
// 1,700 of them (an accessor for every key of sections 0 to 3 and for every element, their
// names and attributes), nearly all under 1 KB; with glibc's allocator that took a third of
// the decoding time. Here every size of up to 1 KB in steps of 16 bytes has its own 64 KB
// slabs cut from one reserved address range, so a block is taken from and returned to a
// free list in a few instructions. Larger blocks, and small ones once the range is used
// up, come from malloc. Slabs whose blocks are all free again are kept for the next message
// (up to 64 MB of them: giving their pages back and taking them again cost the German
// collection a third more time); the rest, and all of them when a file is done
// (returnEmptySlabs), give their pages back to the system, so a huge message leaves no huge
// process behind.
//
// Not thread-safe: the one allocator serves ecCodes, which the reader calls under its lock.

#include <cstddef>
#include <cstdint>

namespace brisowell {

class SlabMemory {
public:
    static constexpr std::size_t kSlabBytes = 64 * 1024;
    static constexpr std::size_t kLargestSmall = 1024; // larger blocks go to malloc
    static constexpr std::size_t kSlabsKeptEmpty = 1024; // 64 MB

    // Reserves `rangeBytes` of address space (pages are only used once written); when that
    // fails every block comes from malloc.
    explicit SlabMemory(std::size_t rangeBytes);
    ~SlabMemory();
    SlabMemory(const SlabMemory&) = delete;
    SlabMemory& operator=(const SlabMemory&) = delete;

    // As malloc, free and realloc; free and resize also take blocks that malloc made (ecCodes
    // frees some of its own library's blocks through the same call).
    void* allocate(std::size_t bytes);
    void release(void* block);
    void* resize(void* block, std::size_t bytes);

    // Gives the pages of the empty slabs kept for reuse back to the system.
    void returnEmptySlabs();

    bool owns(const void* block) const;
    // Slabs holding blocks now, and those whose pages were given back.
    std::size_t slabsInUse() const { return m_slabsInUse; }
    std::size_t slabsReturned() const { return m_slabsReturned; }

private:
    // All zero for a slab never used (the table comes from calloc).
    struct Slab {
        void* freeBlocks;        // blocks given back, each holding the next
        std::uint32_t untouched; // offset of the first block never handed out
        std::uint32_t live;
        std::uint32_t prev; // the slabs of a size with free blocks, a list of index + 1
        std::uint32_t next;
        std::uint8_t sizeClass; // 0: the slab serves no size
    };
    static constexpr std::size_t kClasses = kLargestSmall / 16;

    std::uint32_t takeSlab(std::uint8_t sizeClass);
    void unlist(std::uint32_t index);
    void emptied(std::uint32_t index);
    void returnSlab(std::uint32_t index);

    char* m_range = nullptr;
    std::size_t m_rangeBytes = 0;
    Slab* m_slabs = nullptr; // one per slab of the range, zero until used
    std::uint32_t m_slabCount = 0;
    std::uint32_t m_fresh = 0; // the slabs from here on were never used
    std::uint32_t m_withRoom[kClasses + 1] = {}; // per size class, the first slab with free blocks (+ 1)
    std::uint32_t m_kept[kSlabsKeptEmpty] = {};  // empty slabs that keep their pages
    std::uint32_t m_keptCount = 0;
    std::uint32_t* m_returned = nullptr; // empty slabs whose pages were given back
    std::uint32_t m_returnedCount = 0;
    std::size_t m_slabsInUse = 0;
    std::size_t m_slabsReturned = 0;
};

} // namespace brisowell
