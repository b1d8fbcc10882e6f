#!/usr/bin/env bash
# Runs the search benchmark of two builds in turn, pair after pair, and sets
# their tables side by side: each case's median at the tenth and at full
# size for the code before (the reference) and after, the ratio of the two
# at full size, the heap kept, the peak growth and the load of each run.
#
#   scripts/bench_pairs.sh BEFORE_BENCH AFTER_BENCH [FILTER] [PAIRS]
#
# BEFORE_BENCH and AFTER_BENCH are the bench_search_bench programs of the two
# builds (RelWithDebInfo); FILTER goes to --benchmark_filter (default: every
# case), PAIRS is the number of pairs (default 3). Both use the same areas
# (VARNEL_BENCH_KEEP_AREA=1 after the first run).
set -euo pipefail
before=$1
after=$2
filter=${3:-.}
pairs=${4:-3}
export QT_QPA_PLATFORM=offscreen

# The summary table of one run: "case tenth full kept peak load".
summary() {
    "$1" --benchmark_filter="$filter" 2>/dev/null | awk '
        function secs(v, u) { return u == "s" ? v : (u == "ms" ? v / 1e3 : v / 1e6) }
        /^median real time/ { on = 1; next }
        on && NF >= 11 {
            # case, tenth (value unit), full (value unit), ratio, first..., kept MB, peak MB, load
            n = split($0, f, / +/)
            tenth = secs(f[2], f[3]); full = secs(f[4], f[5])
            kept = ""; peak = ""
            for (i = 6; i < n; i++) if (f[i + 1] == "MB") { if (kept == "") kept = f[i]; else if (peak == "") peak = f[i] }
            printf "%s %.6f %.6f %s %s %s %s %s\n", f[1], tenth, full, kept, peak, f[n - 2], f[n - 1], f[n]
        }'
}

ms() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }

first=1
for ((p = 1; p <= pairs; p++)); do
    if [[ $first == 1 ]]; then first=0; else export VARNEL_BENCH_KEEP_AREA=1; fi
    b=$(summary "$before")
    export VARNEL_BENCH_KEEP_AREA=1
    a=$(summary "$after")
    echo "pair $p"
    printf '%-20s %22s %22s %8s %24s %24s %s\n' case "tenth: before / after" "full: before / after" ratio \
        "kept MB: before / after" "peak MB: before / after" "load (before; after)"
    while read -r name bt bf bk bp l1 l2 l3; do
        read -r _ at af ak ap m1 m2 m3 < <(grep "^$name " <<<"$a")
        ratio=$(awk -v x="$bf" -v y="$af" 'BEGIN { printf "%.2fx", (y > 0 ? x / y : 0) }')
        printf '%-20s %22s %22s %8s %24s %24s %s\n' "$name" "$(ms "$bt") / $(ms "$at")" "$(ms "$bf") / $(ms "$af")" \
            "$ratio" "$bk / $ak" "$bp / $ap" "$l1 $l2 $l3; $m1 $m2 $m3"
    done <<<"$b"
done
