#!/usr/bin/env bash
# Runs one benchmark program once, at its smallest size, as a check that it
# still runs clean (no time is asserted):
#
#   bench/smoke_run.sh PROGRAM [ARGUMENTS...]
#
# Fails when the program exits with anything but 0, when a case reports an
# error ("ERROR OCCURRED"), or when an outcome is marked DIFFERENT or "same:
# NO". The program's areas go into a temporary folder of this run only
# (TMPDIR), removed afterwards, so two runs never share one.
set -uo pipefail
program=$1
shift
# The run is in the locale CTest gives it, the users' (cmake/folders.cmake):
# one that is not installed here fails it, rather than running in C unseen.
if [ -n "$(locale 2>&1 >/dev/null)" ]; then
  echo "bench smoke: the locale ${LC_ALL:-${LANG:-C}} is not installed here (scripts/setup.sh generates it)"
  exit 1
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/bench_smoke.XXXXXX")
trap 'rm -rf "$work"' EXIT
out="$work/output.txt"
mkdir -p "$work/tmp"
# Each case twice, not the five to twenty-one times of a timed run: enough
# for its median and the comparison of the outcomes (bench/repetitions.h).
VARNEL_BENCH_REPETITIONS=2 TMPDIR="$work/tmp" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$program" "$@" >"$out" 2>&1
status=$?
cat "$out"
# The console reports may be coloured: the checks read the plain text.
sed -i 's/\x1b\[[0-9;]*m//g' "$out"
failed=0
if [ "$status" -ne 0 ]; then
  echo "bench smoke: $(basename "$program") exited with $status"
  failed=1
fi
if grep -q "ERROR OCCURRED" "$out"; then
  echo "bench smoke: a case of $(basename "$program") reported an error"
  failed=1
fi
if grep -Eq "DIFFERENT|same: NO" "$out"; then
  echo "bench smoke: an outcome of $(basename "$program") differs"
  failed=1
fi
if ! grep -q "^BM_" "$out"; then
  echo "bench smoke: $(basename "$program") ran no case"
  failed=1
fi
exit "$failed"
