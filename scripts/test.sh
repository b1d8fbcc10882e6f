#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# Every compile line has the flags of its build type (Quick: optimised).
bash scripts/check_build_flags.sh build
# No include may point up the folder graph that CMakeLists.txt declares.
bash scripts/check_includes.sh
# Every list of the docs that names where a thing stays or who writes a
# shared field names exactly the files of the code.
bash scripts/check_places.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)
# Every skipped test is written down (tests/support/skip_log.h) and counted
# by its reason at the end.
export VARNEL_SKIP_LOG="$PWD/build/skipped-tests.txt"
rm -f "$VARNEL_SKIP_LOG"
status=0
ctest --test-dir build --output-on-failure --parallel "$jobs" || status=$?
[ -s "$VARNEL_SKIP_LOG" ] && echo "Tests skipped: $(wc -l <"$VARNEL_SKIP_LOG"), by reason:" &&
    sed 's/^[^:]*: //' "$VARNEL_SKIP_LOG" | sort | uniq -c | sort -rn
exit "$status"
