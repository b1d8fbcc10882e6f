#pragma once
// What a benchmark's callgrind run counts: under valgrind's callgrind
// started with --collect-atstart=no, the instructions between a
// CountedByCallgrind(true) and the next CountedByCallgrind(false), nothing
// elsewhere (outside valgrind, or built without its header, it does nothing).
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

namespace bench {

inline void CountedByCallgrind(bool on) {
#ifdef CALLGRIND_TOGGLE_COLLECT
    static bool counting = false;
    if (on != counting) CALLGRIND_TOGGLE_COLLECT;
    counting = on;
#else
    (void)on;
#endif
}

}  // namespace bench
