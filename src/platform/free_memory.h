#pragma once

#include <cstddef>

namespace lb {

/// Has every large block, such as a list's array of games, mapped on its own, so that freeing it hands it
/// straight back to the system. Call it once at the start, before the first list is read.
void keepLargeBlocksApart();

/// Gives the memory that the program freed back to the system. The allocator keeps what a thread freed
/// for that thread's next use, so a large list read by workers would otherwise stay resident after its
/// page has closed.
void giveBackFreedMemory();

/// Has the system give a new block all of its pages at once, where each would otherwise be given at its
/// first write, one interruption a page. For a large block that is about to be written whole.
void fillPagesAtOnce(void* block, std::size_t bytes);

} // namespace lb
