#!/usr/bin/env bash
# Pictures of the job list (koji_l), the job search (KOJI_KEN) and the
# whole-work list (Zkoji_l) under a virtual X server with a window manager,
# driven by the keyboard, and the job list's table saved as a PDF from the
# preview. Build first (scripts/build.sh). Usage:
#   SCREENSHOT_DISPLAY=:93 bash scripts/job_list_shots.sh [output folder]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/job_list_shots}")
mkdir -p "$out"
display=${SCREENSHOT_DISPLAY:-:97}
Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
wm=
trap 'kill $xvfb ${wm:-} 2>/dev/null || true' EXIT
sleep 1
if command -v openbox >/dev/null; then
  DISPLAY=$display openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
fi
DISPLAY=$display QT_QPA_PLATFORM=xcb WINDOW_SHOTS_DIR=$out build/tests/test_lists \
  --gtest_also_run_disabled_tests --gtest_filter='JobListShots.*'
ls "$out"
