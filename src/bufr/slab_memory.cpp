/*
 * Serves small blocks from 64 KB slabs of one reserved range, and passes other requests to malloc.
 * A block's address alone gives its slab, so blocks carry no header: release and resize divide the
 * offset in the range by the slab size and read the size class from the slab's record. Slabs with
 * room form one linked list per class; a full slab is on no list until one of its blocks comes
 * back. A slab whose last block is released leaves its list and waits, with or without its pages,
 * for takeSlab to give it to whichever class asks next.
 */
#include "bufr/slab_memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <limits>

namespace brisowell {
namespace {

constexpr std::uint32_t kNoSlab = std::numeric_limits<std::uint32_t>::max();

// Rounds up to 16-byte steps: 100 bytes give class 7, whose blocks hold 112.
std::uint8_t classOf(std::size_t bytes) { return static_cast<std::uint8_t>((bytes + 15) / 16); }
std::uint32_t blockBytes(std::uint8_t sizeClass) { return 16u * sizeClass; }

// The next free block is kept in the free block's first bytes.
void* nextOf(void* block)
{
    void* next = nullptr;
    std::memcpy(&next, block, sizeof next);
    return next;
}

} // namespace

SlabMemory::SlabMemory(std::size_t rangeBytes)
{
    const std::size_t slabs = rangeBytes / kSlabBytes;
    // Staying below kNoSlab keeps real indexes apart from it and lets index + 1 fit in 32 bits.
    if (slabs == 0 || slabs >= kNoSlab)
        return;
    void* range = ::mmap(nullptr, slabs * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                         -1, 0);
    if (range == MAP_FAILED)
        return;
    // calloc leaves large tables to zero pages the system maps only once they are written.
    m_slabs = static_cast<Slab*>(std::calloc(slabs, sizeof(Slab)));
    m_returned = static_cast<std::uint32_t*>(std::calloc(slabs, sizeof(std::uint32_t)));
    if (!m_slabs || !m_returned) {
        std::free(m_slabs);
        std::free(m_returned);
        m_slabs = nullptr;
        m_returned = nullptr;
        ::munmap(range, slabs * kSlabBytes);
        return;
    }
    // Set only once both tables exist: a null m_range is what sends allocate to malloc and makes
    // owns answer false.
    m_range = static_cast<char*>(range);
    m_rangeBytes = slabs * kSlabBytes;
    m_slabCount = static_cast<std::uint32_t>(slabs);
}

SlabMemory::~SlabMemory()
{
    if (m_range)
        ::munmap(m_range, m_rangeBytes);
    std::free(m_slabs);
    std::free(m_returned);
}

bool SlabMemory::owns(const void* block) const
{
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    const auto start = reinterpret_cast<std::uintptr_t>(m_range);
    // The test against start comes first because the unsigned subtraction would wrap for lower
    // addresses.
    return m_range && at >= start && at - start < m_rangeBytes;
}

std::uint32_t SlabMemory::takeSlab(std::uint8_t sizeClass)
{
    std::uint32_t index = kNoSlab;
    if (m_keptCount > 0)
        index = m_kept[--m_keptCount];
    else if (m_fresh < m_slabCount)
        index = m_fresh++;
    else if (m_returnedCount > 0)
        index = m_returned[--m_returnedCount]; // its pages come back zeroed when written
    if (index == kNoSlab)
        return kNoSlab;
    Slab& s = m_slabs[index];
    // Drops the old free list and starts again at offset 0, since the slab may have served another
    // block size before.
    s = Slab{nullptr, 0, 0, 0, m_withRoom[sizeClass], sizeClass};
    if (m_withRoom[sizeClass])
        m_slabs[m_withRoom[sizeClass] - 1].prev = index + 1;
    m_withRoom[sizeClass] = index + 1;
    ++m_slabsInUse;
    return index;
}

void SlabMemory::unlist(std::uint32_t index)
{
    Slab& s = m_slabs[index];
    if (s.prev)
        m_slabs[s.prev - 1].next = s.next;
    else
        m_withRoom[s.sizeClass] = s.next;
    if (s.next)
        m_slabs[s.next - 1].prev = s.prev;
    s.prev = s.next = 0;
}

void* SlabMemory::allocate(std::size_t bytes)
{
    if (bytes > kLargestSmall || !m_range)
        return std::malloc(bytes == 0 ? 1 : bytes);
    const std::uint8_t sizeClass = classOf(bytes == 0 ? 1 : bytes);
    std::uint32_t index = m_withRoom[sizeClass] ? m_withRoom[sizeClass] - 1 : takeSlab(sizeClass);
    if (index == kNoSlab)
        return std::malloc(bytes); // the range is used up
    Slab& s = m_slabs[index];
    void* block = s.freeBlocks;
    if (block) {
        s.freeBlocks = nextOf(block);
    } else {
        block = m_range + static_cast<std::size_t>(index) * kSlabBytes + s.untouched;
        s.untouched += blockBytes(sizeClass);
    }
    ++s.live;
    // With 112-byte blocks, 585 fit and untouched ends at 65520; another would reach 65632, past
    // 65536, so the slab is full once its free list is empty too.
    if (!s.freeBlocks && s.untouched + blockBytes(sizeClass) > kSlabBytes)
        unlist(index); // full
    return block;
}

void SlabMemory::release(void* block)
{
    if (!owns(block)) {
        std::free(block);
        return;
    }
    const auto index = static_cast<std::uint32_t>((static_cast<char*>(block) - m_range) / kSlabBytes);
    Slab& s = m_slabs[index];
    // Must be worked out before the block joins the free list, after which no slab looks full.
    const bool wasFull = !s.freeBlocks && s.untouched + blockBytes(s.sizeClass) > kSlabBytes;
    std::memcpy(block, &s.freeBlocks, sizeof s.freeBlocks);
    s.freeBlocks = block;
    if (wasFull) {
        s.prev = 0;
        s.next = m_withRoom[s.sizeClass];
        if (s.next)
            m_slabs[s.next - 1].prev = index + 1;
        m_withRoom[s.sizeClass] = index + 1;
    }
    // A slab that was full is already listed again here, as emptied unlinks it unconditionally;
    // unlinking an unlisted slab would clear the head of its class.
    if (--s.live == 0)
        emptied(index);
}

void SlabMemory::emptied(std::uint32_t index)
{
    unlist(index);
    m_slabs[index].sizeClass = 0;
    --m_slabsInUse;
    if (m_keptCount < kSlabsKeptEmpty)
        m_kept[m_keptCount++] = index;
    else
        returnSlab(index);
}

void SlabMemory::returnSlab(std::uint32_t index)
{
    ::madvise(m_range + static_cast<std::size_t>(index) * kSlabBytes, kSlabBytes, MADV_DONTNEED);
    // Cannot overflow: the table has an entry per slab, and a slab waits here at most once.
    m_returned[m_returnedCount++] = index;
    ++m_slabsReturned;
}

void SlabMemory::returnEmptySlabs()
{
    while (m_keptCount > 0)
        returnSlab(m_kept[--m_keptCount]);
}

void* SlabMemory::resize(void* block, std::size_t bytes)
{
    if (!block)
        return allocate(bytes);
    if (!owns(block))
        return std::realloc(block, bytes == 0 ? 1 : bytes);
    const auto index = static_cast<std::uint32_t>((static_cast<char*>(block) - m_range) / kSlabBytes);
    const std::size_t held = blockBytes(m_slabs[index].sizeClass);
    // Shrinking never moves a block, and growth within the class is free: a 100-byte block can
    // become 112 in place, but 113 moves it.
    if (bytes <= held)
        return block;
    void* grown = allocate(bytes);
    if (!grown)
        return nullptr; // as realloc: the block stays
    // The size first asked for is not recorded, so the whole old block is copied; it fits because
    // bytes exceeds held.
    std::memcpy(grown, block, held);
    release(block);
    return grown;
}

} // namespace brisowell
