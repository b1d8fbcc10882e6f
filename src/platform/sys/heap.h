#pragma once
// How the C library's allocator hands memory back to the system.
namespace sys {

// Keeps freed heap memory in the process for reuse instead of returning it
// at once: a print writes hundreds of pages, each of which allocates and
// frees page-sized buffers, and giving those back and faulting them in
// again on every page costs more than the drawing itself. Memory above
// 128 MB at the heap's top is still returned.
//
// The first 64 MB of the heap are laid out at once and asked for in large
// pages where the system offers them on request: the first run of a
// recalculation decodes tens of megabytes of records into fresh memory, and
// taking that memory in 4 KB pages (one fault each) cost a third of the run.
// Nothing is touched here, so nothing more is resident. Called once at
// start-up, before the program allocates much.
void KeepFreedHeapForReuse();

}  // namespace sys
