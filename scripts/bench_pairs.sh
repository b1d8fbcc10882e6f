#!/usr/bin/env bash
# Runs the same benchmark of two builds in turn, pair after pair, and sets
# their summary tables side by side: each case's two medians (files kept and
# capacity 0, or a tenth and full size, as the benchmark's table has them)
# for the code before (the reference) and after, the ratio of the two builds
# in each column, and under each case the rest of both builds' lines (load,
# peak memory, and the benchmark's own column: hashes, `cp`, captions).
#
#   scripts/bench_pairs.sh BEFORE_BENCH AFTER_BENCH [FILTER] [PAIRS]
#
# BEFORE_BENCH and AFTER_BENCH are the same benchmark program (bench_*) of
# the two builds; FILTER goes to --benchmark_filter (default: every case),
# PAIRS is the number of pairs (default 3). Both use the same areas
# (VARNEL_BENCH_KEEP_AREA=1 after the first run). A run that ends with a
# failure (different results of its two capacities) is said so, and its
# table is still shown.
set -euo pipefail
before=$1
after=$2
filter=${3:-.}
pairs=${4:-3}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# The summary table of one run, a line per case:
# "case first second rest..." (the two medians in seconds).
summary() {
    local out status=0
    out=$("$1" --benchmark_filter="$filter" 2>/dev/null) || status=$?
    [[ $status == 0 ]] || echo "note: $1 exited with status $status" >&2
    awk '
        function secs(v, u) { return u == "s" ? v : (u == "ms" ? v / 1e3 : (u == "us" ? v / 1e6 : v / 1e9)) }
        /^median real time/ { on = 1; next }
        on && NF >= 6 && $3 ~ /^(s|ms|us|ns)$/ && $5 ~ /^(s|ms|us|ns)$/ {
            rest = $0
            for (i = 1; i <= 5; i++) sub(/^[^ ]+ +/, "", rest)
            printf "%s %.6f %.6f %s\n", $1, secs($2, $3), secs($4, $5), rest
        }' <<<"$out"
}

ms() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }
ratio() { awk -v x="$1" -v y="$2" 'BEGIN { printf "%.2fx", (y > 0 ? x / y : 0) }'; }

for ((p = 1; p <= pairs; p++)); do
    if [[ $p -gt 1 ]]; then export VARNEL_BENCH_KEEP_AREA=1; fi
    b=$(summary "$before")
    export VARNEL_BENCH_KEEP_AREA=1
    a=$(summary "$after")
    echo "pair $p (load now: $(cut -d' ' -f1-3 /proc/loadavg))"
    printf '%-24s %24s %24s %16s\n' case "column 1: before / after" "column 2: before / after" "before/after 1, 2"
    while read -r name b1 b2 brest; do
        line=$(grep "^$name " <<<"$a" || true)
        if [[ -z $line ]]; then
            echo "$name: not in the run after"
            continue
        fi
        read -r _ a1 a2 arest <<<"$line"
        printf '%-24s %24s %24s %16s\n' "$name" "$(ms "$b1") / $(ms "$a1")" "$(ms "$b2") / $(ms "$a2")" \
            "$(ratio "$b1" "$a1"), $(ratio "$b2" "$a2")"
        echo "    before: $brest"
        echo "    after:  $arest"
    done <<<"$b"
done
