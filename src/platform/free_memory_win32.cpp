#include "platform/free_memory.h"

namespace lb {

// The Windows heap returns large blocks by itself.
void keepLargeBlocksApart() {}

void giveBackFreedMemory() {}

void fillPagesAtOnce(void* /*block*/, std::size_t /*bytes*/) {}

} // namespace lb
