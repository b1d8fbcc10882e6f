#!/usr/bin/env bash
# A dialog no test answered fails its own test and the test program goes on:
# the probe (tests/scripts/failing_test/unexpected_dialog_probe.cpp, built on
# the shared test main) has three tests that show such a dialog, from a
# button's click handler, from a destructor (where an exception ends the
# program: exit 134) and from a scripted test, and a fourth that passes. The
# run must exit 1 (a test failed, not an abort), name the three as failed
# with their prompts, and have run every test to its end.
set -uo pipefail
probe=${1:?usage: failing_test_goes_on_test.sh PROBE}
out=$(QT_QPA_PLATFORM=offscreen "$probe" 2>&1)
status=$?
fail=0
expect() {
  if ! grep -qF -- "$1" <<<"$out"; then
    echo "missing from the probe's output: $1"
    fail=1
  fi
}
if [ "$status" -ne 1 ]; then
  echo "the probe exited $status, not 1 (one or more tests failed, the program ran to its end)"
  fail=1
fi
expect '削除しますか？'
expect '保存しますか？'
expect 'probe: the click handler went on'
expect 'probe: the scripted test went on'
expect 'probe: the closing window went on'
expect '変更を保存しますか？'
expect '[  FAILED  ] FailingTestProbe.DialogNobodyAnswersInADestructor'
expect 'probe: the next test ran'
expect '[       OK ] FailingTestProbe.TheNextTestRuns'
expect '[  FAILED  ] FailingTestProbe.DialogNobodyAnswersInAClickHandler'
expect '[  FAILED  ] FailingTestProbe.ScriptedDialogWithoutItsAnswer'
expect '[  PASSED  ] 1 test.'
if [ "$fail" -ne 0 ]; then
  printf '%s\n' "--- the probe's output:" "$out"
  exit 1
fi
echo "a failing test leaves the rest of its program running"
