#pragma once
// The report of the benchmarks that run each case twice, with the record
// layer keeping files open (any argument but 0) and at capacity 0 (argument
// 0): the console report, then a table of each case's medians side by side,
// their ratio, the machine's load average when the case ended (the machines
// are shared and noisy) and the peak memory of the process while each of the
// two ran, with its growth over the memory in use as the case started. A
// benchmark may add a column of its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/repetitions.h"

namespace bench {

// A case run with the record files kept open (capacity 64) and opened per
// operation (0), each timed by the case itself in `Reps` single runs.
template <int Reps>
void CapacityPair(benchmark::internal::Benchmark* b) {
    b->Arg(64)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::Repetitions(Reps));
    b->ReportAggregatesOnly(true);
}

// The median of a set of times (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The load average over 1, 5 and 15 minutes as /proc/loadavg gives it.
inline std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    if (!(in >> a >> b >> c)) return "unknown";
    return a + " " + b + " " + c;
}

// A time as the table prints it.
inline std::string Duration(double seconds) {
    char text[32];
    if (seconds >= 1) std::snprintf(text, sizeof text, "%.3f s", seconds);
    else if (seconds >= 1e-3) std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    else std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
    return text;
}

// The process's peak resident memory in kB since it started or since the
// last ResetPeakMemory (0 where the system does not tell).
inline long PeakMemoryKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// The process's resident memory in kB now.
inline long MemoryKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Starts the peak over from the memory in use now; returns that memory (kB).
inline long ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return MemoryKb();
}

inline std::string Megabytes(long kb) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f MB", kb / 1024.0);
    return text;
}

// A growth of memory as the table prints it, with its sign: "+3 MB", "-1 MB",
// "+0 MB" for less than half a megabyte either way.
inline std::string GrowthMegabytes(long kb) {
    char text[32];
    std::snprintf(text, sizeof text, "%+ld MB", std::lround(kb / 1024.0));
    return text;
}

// Whether the runs of a case at its capacities (files kept, capacity 0) left
// the same outcome. A run limited to one capacity has nothing to compare:
// that is no difference.
enum class Agreement { Same, Differ, OneCapacity };

template <class ByCapacity, class Equal>
Agreement AgreementOf(const ByCapacity& byCapacity, Equal&& equal) {
    if (byCapacity.size() < 2) return Agreement::OneCapacity;
    return equal(byCapacity.begin()->second, byCapacity.rbegin()->second) ? Agreement::Same : Agreement::Differ;
}
template <class ByCapacity>
Agreement AgreementOf(const ByCapacity& byCapacity) {
    return AgreementOf(byCapacity, [](const auto& a, const auto& b) { return a == b; });
}

inline const char* AgreementText(Agreement a) {
    return a == Agreement::Same ? "yes" : a == Agreement::Differ ? "NO" : "one capacity run";
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Title and text of an extra column (by the case's name without "BM_").
    std::string extraTitle;
    std::function<std::string(const std::string& name)> extra;
    // The same with the case's median at capacity 0 (seconds) at hand.
    std::function<std::string(const std::string& name, double uncachedMedian)> extraOf;
    // The same with both medians (capacity 0, files kept) at hand.
    std::function<std::string(const std::string& name, double uncachedMedian, double cachedMedian)> extraOfBoth;

    bool ReportContext(const Context& context) override {
        base_ = ResetPeakMemory();
        return ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The runs of one case and capacity come together: the peak since
        // the last report is theirs.
        const long peak = PeakMemoryKb();
        const long base = base_;
        base_ = ResetPeakMemory();
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            Median& m = medians_[run.run_name.function_name];
            const bool uncached = run.run_name.args == "0";
            (uncached ? m.uncached : m.cached) = seconds;
            (uncached ? m.uncachedPeak : m.cachedPeak) = peak;
            (uncached ? m.uncachedGrowth : m.cachedGrowth) = peak - base;
            m.load = LoadAverage();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-32s %14s %14s %8s   %-16s %-27s %s\n", "median real time", "files kept", "capacity 0", "ratio",
                    "load (1 5 15)", "peak (growth) kept / cap 0", extraTitle.c_str());
        for (const auto& [name, m] : medians_) {
            const std::string key = name.rfind("BM_", 0) == 0 ? name.substr(3) : name;
            const std::string peaks = Megabytes(m.cachedPeak) + " (" + GrowthMegabytes(m.cachedGrowth) + ") / " +
                                      Megabytes(m.uncachedPeak) + " (" + GrowthMegabytes(m.uncachedGrowth) + ")";
            const std::string more = extra          ? extra(key)
                                     : extraOf     ? extraOf(key, m.uncached)
                                     : extraOfBoth ? extraOfBoth(key, m.uncached, m.cached)
                                                   : std::string();
            std::printf("%-32s %14s %14s %7.1fx   %-16s %-27s %s\n", key.c_str(), Duration(m.cached).c_str(),
                        Duration(m.uncached).c_str(), m.cached > 0 ? m.uncached / m.cached : 0.0, m.load.c_str(),
                        peaks.c_str(), more.c_str());
        }
        std::fflush(stdout);
    }

private:
    struct Median {
        double cached = 0, uncached = 0;
        long cachedPeak = 0, uncachedPeak = 0;      // kB
        long cachedGrowth = 0, uncachedGrowth = 0;  // kB over the memory in use as the case started
        std::string load;
    };
    std::map<std::string, Median> medians_;
    long base_ = 0;  // kB in use when the peak was last started over
};

}  // namespace bench
