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
# A figure is cut from a binary double only on a line marked with its reason
# (docs/cuts.md).
bash scripts/check_cuts.sh
# No figure is read back from the text a cell or a box shows: a commit takes
# the cell's or the box's value (docs/figures.md).
bash scripts/check_shown_figures.sh
# No object of the build but the door's calls a function that writes,
# creates, renames or removes a file by its name, but where docs/writes.md
# allows it (read from the built objects, so after the build).
bash scripts/check_writes.sh build
# Neither varnel nor tellam defines flock or fcntl or holds a test mode of
# its locks: the tests fail those locks from their own programs
# (tests/support/failing_locks).
bash scripts/check_lock_modes.sh build
# The same rule read from the compiler's view: a control's shown text
# followed through variables, members, lambdas and calls to any parse
# (docs/figures.md; clang-query over the build's compile commands, one
# source a core).
bash scripts/check_shown_figures_compiled.sh build
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)
# Every entry runs in the users' locale, some again in the C locale
# (cmake/folders.cmake): a machine without the first fails here, before
# anything runs, rather than running in the C locale unseen.
for name in ja_JP.UTF-8 C.UTF-8; do
  if ! locale -a 2>/dev/null | grep -qx "$(sed 's/UTF-8$/utf8/' <<<"$name")"; then
    echo "The locale $name the tests run in is not installed: scripts/setup.sh generates it." >&2
    exit 1
  fi
done
# Each test program writes how many of its tests ran and in which locale
# (tests/support/run_locale.h); they are counted by locale at the end.
export VARNEL_RUN_LOG="$PWD/build/tests-run.txt"
rm -f "$VARNEL_RUN_LOG"
# Every skipped test is written down (tests/support/skip_log.h) and counted
# by its reason at the end.
export VARNEL_SKIP_LOG="$PWD/build/skipped-tests.txt"
rm -f "$VARNEL_SKIP_LOG"
# The sample data area the build wrote, which scripts/run.sh gives the user:
# no test or benchmark may open it (each starts the program on a copy), so
# the run ends by checking it is as the build wrote it.
sample_area=(build/app/varnel/2019b6 build/sample_area.sha256)
if ! bash scripts/sample_area_manifest.sh check "${sample_area[@]}" >/dev/null; then
  # The user ran the program on it since the build (scripts/run.sh): the
  # tests are then held to the area as it is now.
  echo "Before the tests, the sample area already differs from what the build wrote:"
  bash scripts/sample_area_manifest.sh check "${sample_area[@]}" | tail -n +2 || true
  bash scripts/sample_area_manifest.sh write build/app/varnel/2019b6 build/sample_area_before_tests.sha256
  sample_area=(build/app/varnel/2019b6 build/sample_area_before_tests.sha256)
fi
status=0
ctest_log=build/ctest-output.txt
# (pipefail: the status is ctest's)
ctest --test-dir build --output-on-failure --parallel "$jobs" 2>&1 | tee "$ctest_log" || status=$?
# Counted by test program and reason: "test_desktop: no virtual X server ...".
[ -s "$VARNEL_SKIP_LOG" ] && echo "Tests skipped: $(wc -l <"$VARNEL_SKIP_LOG"), by program and reason:" &&
    sed 's/^\([^ :]*\)[^:]*: /\1: /' "$VARNEL_SKIP_LOG" | sort | uniq -c | sort -rn
bash scripts/sample_area_manifest.sh check "${sample_area[@]}" || status=1
# What ran in each locale: the CTest entries (each labelled with its locale,
# CTest's label summary above) and the tests of the test programs.
echo "Tests run by locale:"
for name in ja_JP.UTF-8 C.UTF-8; do
  entries=$(sed -n "s/^$name *=.*(\([0-9]*\) tests\?)\$/\1/p" "$ctest_log")
  tests=$(awk -v l="$name" '$1 == l { n += $3 } END { print n + 0 }' "$VARNEL_RUN_LOG" 2>/dev/null || echo 0)
  echo "  $name: ${entries:-0} CTest entries, $tests tests of the test programs"
done
exit "$status"
