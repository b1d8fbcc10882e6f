#pragma once
// How the C library's allocator hands memory back to the system, and where
// it takes memory from.
#include <cstddef>
#include <cstdint>

namespace sys {

// Keeps freed heap memory in the process for reuse instead of returning it
// at once: a print writes hundreds of pages, each of which allocates and
// frees page-sized buffers, and giving those back and faulting them in
// again on every page costs more than the drawing itself. Memory above
// 128 MB at the heap's top is still returned; called once at start-up.
void KeepFreedHeapForReuse();

// While it lives, the next `bytes` the heap hands out from its top are
// offered to the system's large pages (2 MiB), where the system gives them
// on request: a run that fills some 20 MB with what it keeps for later runs
// (a recalculation's decoded records and tables) then takes a page fault per
// 2 MiB instead of one per 4 KiB, and a first touch of a small page is dear
// (15 to 30 µs on a virtual machine, more than the work done on the page).
// Nothing is touched here. When it ends, what the run has not touched goes
// back to small pages, so that later work (a print) grows the memory in use
// as before. Does nothing where the system backs every page large or none,
// or where the heap is not the C library's own (a sanitizer's allocator).
class HeapInLargePages {
public:
    explicit HeapInLargePages(std::size_t bytes);
    ~HeapInLargePages();
    HeapInLargePages(const HeapInLargePages&) = delete;
    HeapInLargePages& operator=(const HeapInLargePages&) = delete;

    // Whether the heap's top was offered (the system asks for it and the heap is the C library's).
    bool offered() const { return to_ > from_; }

private:
    std::uintptr_t from_ = 0, to_ = 0;
};

}  // namespace sys
