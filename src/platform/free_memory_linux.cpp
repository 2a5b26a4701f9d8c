#include "platform/free_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace lb {
namespace {

/// The allocator's own first threshold.
constexpr int kLargeBlock = 128 * 1024;

} // namespace

void keepLargeBlocksApart() {
    // Left to itself the allocator raises the threshold to the largest block that was freed. After the
    // first list had closed, the next one's arrays came out of the workers' pools, whose free space at
    // the top is never handed back, and every opening of the biggest list kept another list's worth.
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    // A small block freed into a worker's pool would wait in a quick list, and join the free space at the
    // pool's top only when the pool was next tidied, which hands nothing back. Without the quick lists it
    // joins at once, and the top goes back to the system as it grows.
    mallopt(M_MXFAST, 0);
}

void giveBackFreedMemory() {
    malloc_trim(0);
}

void fillPagesAtOnce(void* block, std::size_t bytes) {
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    // From the page that holds its start: the rest of that page is the block's or the allocator's.
    const std::uintptr_t first = start / page * page;
    // Older systems do not know the advice, and fill the pages one at a time as before.
#ifdef MADV_POPULATE_WRITE
    madvise(reinterpret_cast<void*>(first), start + bytes - first, MADV_POPULATE_WRITE);
#else
    (void)first;
#endif
}

} // namespace lb
