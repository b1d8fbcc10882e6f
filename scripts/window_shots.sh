#!/usr/bin/env bash
# Pictures of the job form (KTOROKU), the breakdown (uchi), a detail sheet
# (MEI_b), the indirect-cost window (KANSETU) with a piled-up item's sheet and the
# correction-rate settings (hosei_mas) at their default size with a job of the
# sample area typed in, and of the save and print dialogs in Japanese, taken
# under a virtual X server (the whole screen, so placement shows too).
# Build first (scripts/build.sh). Usage:
#   SCREENSHOT_DISPLAY=:93 bash scripts/window_shots.sh [output folder]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/window_shots}")
mkdir -p "$out"
display=${SCREENSHOT_DISPLAY:-:97}
Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb WINDOW_SHOTS_DIR=$out build/tests/test_editor \
  --gtest_also_run_disabled_tests --gtest_filter='WindowShots.*:KansetuShots.*' >/dev/null
DISPLAY=$display QT_QPA_PLATFORM=xcb WINDOW_SHOTS_DIR=$out build/tests/test_platform_ui \
  --gtest_also_run_disabled_tests --gtest_filter='StandardDialogShots.*:ControlShots.*' >/dev/null
ls "$out"/*.png
