#include "platform/sys/heap.h"

#include <cstdlib>
#include <string>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif
#if defined(__GLIBC__)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "platform/vb/door.h"
#include "platform/vb/error.h"

namespace sys {

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && defined(MADV_NOHUGEPAGE)
#define VARNEL_LARGE_PAGES_ON_REQUEST 1
// Whether the system backs memory with large pages only where a program asks
// for them ("madvise"); with "always" it does so anyway, with "never" not at all.
bool LargePagesOnRequest() {
    static const bool onRequest = [] {
        // One line, "always [madvise] never": the mode in force in brackets.
        char modes[256];
        ssize_t got = -1;
        try {
            const int fd = vb::door::openFile("/sys/kernel/mm/transparent_hugepage/enabled", O_RDONLY,
                                              vb::door::Use::Read);
            got = ::read(fd, modes, sizeof modes);
            ::close(fd);
        } catch (const vb::PlatformError&) {
        }
        return got > 0 && std::string(modes, static_cast<size_t>(got)).find("[madvise]") != std::string::npos;
    }();
    return onRequest;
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
#endif
}

HeapInLargePages::HeapInLargePages(std::size_t bytes) {
#if defined(VARNEL_LARGE_PAGES_ON_REQUEST)
    if (!LargePagesOnRequest()) return;
    constexpr std::uintptr_t kLargePage = 2 * kMiB;
    // A block as large, taken and given back, says where the heap's free top
    // lies (the next allocations come from it once the smaller free blocks
    // below are used up).
    void* block = std::malloc(bytes);
    if (block == nullptr) return;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    // Only a block at the heap's top (not one the library mapped apart, nor
    // one from free memory deep below it, nor another allocator's).
    if (end >= start + bytes && end - start <= bytes + 64 * kMiB) {
        const std::uintptr_t from = (start + kLargePage - 1) & ~(kLargePage - 1);
        const std::uintptr_t to = (start + bytes) & ~(kLargePage - 1);
        if (to > from && ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0) {
            from_ = from;
            to_ = to;
        }
    }
    std::free(block);
#else
    (void)bytes;
#endif
}

HeapInLargePages::~HeapInLargePages() {
#if defined(VARNEL_LARGE_PAGES_ON_REQUEST)
    // Large pages already made stay as they are; the rest is small again.
    if (offered()) ::madvise(reinterpret_cast<void*>(from_), to_ - from_, MADV_NOHUGEPAGE);
#endif
}

}  // namespace sys
