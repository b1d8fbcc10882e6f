#!/usr/bin/env bash
# A test this build cannot run, since what it needs was not found when the
# build was configured; registered all the same, so that a run says what it
# did not run instead of leaving the test out unseen:
#
#   tests/support/skipped_test.sh NAME REASON
#
# Writes "NAME: REASON" to the run's skip log (VARNEL_SKIP_LOG, the file the
# test programs write theirs to, tests/support/skip_log.h) and exits 77,
# which CTest shows as skipped (SKIP_RETURN_CODE). Under CI=true, where
# scripts/setup.sh installs everything, the test fails instead.
set -uo pipefail
name=$1
reason=$2
echo "$name skipped: $reason"
if [ "${CI:-}" = true ]; then
  echo "$name: CI=true, and this build cannot run it"
  exit 1
fi
# One write of the whole line: tests run side by side append to one file.
[ -n "${VARNEL_SKIP_LOG:-}" ] && printf '%s: %s\n' "$name" "$reason" >>"$VARNEL_SKIP_LOG"
exit 77
