#pragma once
// How many times a benchmark runs each of its cases.
#include <algorithm>
#include <cstdlib>

namespace bench {

// `wanted` runs, or fewer where VARNEL_BENCH_REPETITIONS says: the smoke
// runs (smoke_run.sh) set it to 2, the fewest that still give each case its
// median and so the comparison of the outcomes of both runs of a pair.
inline int Repetitions(int wanted) {
    const char* given = std::getenv("VARNEL_BENCH_REPETITIONS");
    const int most = given != nullptr ? std::atoi(given) : 0;
    return most > 0 ? std::min(wanted, most) : wanted;
}

}  // namespace bench
