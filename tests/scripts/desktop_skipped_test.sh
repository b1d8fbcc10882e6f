#!/usr/bin/env bash
# The desktop tests where no desktop can be started (no Xvfb on the PATH):
# every test skips, each written to the run's skip log, and the run exits 77,
# which CTest shows as skipped, not passed; under CI=true it exits 1. The same
# holds for one part of the program run in parts (GoogleTest's sharding, as
# CTest runs the long programs), while a part that got no test at all passes,
# under CI=true too: it skipped nothing.
#
#   tests/scripts/desktop_skipped_test.sh TEST_DESKTOP APP_DIR
set -uo pipefail
program=$1
app=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for ci in false true; do
  log="$scratch/skips-$ci.txt"
  out=$(env PATH=/nonexistent CI=$ci VARNEL_SKIP_LOG="$log" VARNEL_APP_DIR="$app" "$program" 2>&1)
  rc=$?
  expected=77
  [ "$ci" = true ] && expected=1
  if [ "$rc" -ne "$expected" ]; then
    echo "FAIL: CI=$ci: exit $rc, expected $expected"
    tail -5 <<<"$out"
    failed=1
  fi
  # Without CI each test is skipped and logged; with it each fails.
  [ "$ci" = true ] && continue
  tests=$(grep -c '^\[ RUN      \]' <<<"$out")
  logged=$(grep -c '^test_desktop .*: no virtual X server' "$log" 2>/dev/null)
  if [ "$tests" -eq 0 ] || [ "${logged:-0}" -ne "$tests" ]; then
    echo "FAIL: $tests tests ran, ${logged:-0} skips logged"
    failed=1
  fi
done
# Part 2 of 2 skips all it has; part 1000 of 1000 has no test.
for part in "2 1 77 1" "1000 999 0 0"; do
  read -r total index expected expectedCi <<<"$part"
  for ci in false true; do
    out=$(env PATH=/nonexistent CI=$ci GTEST_TOTAL_SHARDS="$total" GTEST_SHARD_INDEX="$index" \
              VARNEL_SKIP_LOG="$scratch/skips-part.txt" VARNEL_APP_DIR="$app" "$program" 2>&1)
    rc=$?
    want=$expected
    [ "$ci" = true ] && want=$expectedCi
    tests=$(grep -c '^\[ RUN      \]' <<<"$out")
    if [ "$rc" -ne "$want" ] || { [ "$total" -eq 2 ] && [ "$tests" -eq 0 ]; } || { [ "$total" -eq 1000 ] && [ "$tests" -ne 0 ]; }; then
      echo "FAIL: part $((index + 1)) of $total, CI=$ci: $tests tests ran, exit $rc, expected $want"
      tail -5 <<<"$out"
      failed=1
    fi
  done
done
[ "$failed" -eq 0 ] && echo "no desktop: every test skipped and logged, the run skipped (77), failed under CI=true;" \
  "a part likewise, a part without tests passed"
exit "$failed"
