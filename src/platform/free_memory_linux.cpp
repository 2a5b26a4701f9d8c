#include "platform/free_memory.h"

#include <malloc.h>

namespace lb {

void giveBackFreedMemory() {
    malloc_trim(0);
}

} // namespace lb
