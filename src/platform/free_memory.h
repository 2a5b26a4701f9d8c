#pragma once

namespace lb {

/// Gives the memory that the program freed back to the system. The allocator keeps what a thread freed
/// for that thread's next use, so a large list read by workers would otherwise stay resident after its
/// page has closed.
void giveBackFreedMemory();

} // namespace lb
