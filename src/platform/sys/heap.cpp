#include "platform/sys/heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace sys {

void KeepFreedHeapForReuse() {
#if defined(__GLIBC__) && defined(M_TRIM_THRESHOLD)
    constexpr int kMiB = 1024 * 1024;
    // Free memory at the top of the heap is given back only past this much.
    mallopt(M_TRIM_THRESHOLD, 128 * kMiB);
    // The heap grows in steps of this much beyond a request.
    mallopt(M_TOP_PAD, 16 * kMiB);
    // Blocks below this size come from the heap, not from a mapping of their
    // own (a fixed threshold, so freeing one does not move it).
    mallopt(M_MMAP_THRESHOLD, 32 * kMiB);
#endif
}

}  // namespace sys
