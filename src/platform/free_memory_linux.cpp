#include "platform/free_memory.h"

#include <malloc.h>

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

} // namespace lb
