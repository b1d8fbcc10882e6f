#include "platform/sys/heap.h"

#include <cstdint>
#include <cstdlib>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif
#if __has_include(<sys/mman.h>) && __has_include(<unistd.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace sys {

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
// Grows the heap by `blocks` × 16 MB, gives the blocks back (kept: see the
// trim threshold) and asks for large pages over the fresh part of the heap.
void ReserveInLargePages(int blocks) {
    constexpr std::size_t kBlock = 16 * kMiB;  // below the mapping threshold: from the heap
    constexpr uintptr_t kLargePage = 2 * kMiB;
    const auto low = reinterpret_cast<uintptr_t>(sbrk(0));
    void* taken[8] = {};
    if (blocks > 8) blocks = 8;
    for (int i = 0; i < blocks; ++i) taken[i] = std::malloc(kBlock);
    const auto high = reinterpret_cast<uintptr_t>(sbrk(0));
    // Only blocks that came from the heap's own growth (not from a mapping
    // the library fell back to) say where the fresh heap is; the first may
    // start in free memory left below the old end.
    bool inHeap = true;
    for (int i = 0; i < blocks; ++i) {
        const auto end = reinterpret_cast<uintptr_t>(taken[i]) + kBlock;
        inHeap = inHeap && taken[i] != nullptr && end > low && end <= high;
    }
    for (int i = 0; i < blocks; ++i) std::free(taken[i]);
    const uintptr_t start = (low + kLargePage - 1) & ~(kLargePage - 1);
    if (inHeap && high > start) madvise(reinterpret_cast<void*>(start), high - start, MADV_HUGEPAGE);
}
#endif

}  // namespace

void KeepFreedHeapForReuse() {
#if defined(__GLIBC__) && defined(M_TRIM_THRESHOLD)
    // Free memory at the top of the heap is given back only past this much.
    mallopt(M_TRIM_THRESHOLD, 128 * kMiB);
    // The heap grows in steps of this much beyond a request.
    mallopt(M_TOP_PAD, 16 * kMiB);
    // Blocks below this size come from the heap, not from a mapping of their
    // own (a fixed threshold, so freeing one does not move it).
    mallopt(M_MMAP_THRESHOLD, 32 * kMiB);
#if defined(MADV_HUGEPAGE)
    ReserveInLargePages(4);
#endif
#endif
}

}  // namespace sys
