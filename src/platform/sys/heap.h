#pragma once
// How the C library's allocator hands memory back to the system.
namespace sys {

// Keeps freed heap memory in the process for reuse instead of returning it
// at once: a print writes hundreds of pages, each of which allocates and
// frees page-sized buffers, and giving those back and faulting them in
// again on every page costs more than the drawing itself. Memory above
// 128 MB at the heap's top is still returned; called once at start-up.
void KeepFreedHeapForReuse();

}  // namespace sys
