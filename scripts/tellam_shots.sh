#!/usr/bin/env bash
# Pictures of the transfer program on the sample installation: tellam started
# in the sample release's folder, proposing the sample data area, and after
# the transfer of the release (merge Yes, backup Yes, range Yes: each
# question's default, answered with Enter) with its closing message, and the
# transferred area's prices of class 1-1-1 (the release's 10101… beside the
# sample's own 101…). The program folders are copied first, so the build's
# sample area stays as it is.
# Build first (scripts/build.sh). Usage:
#   SCREENSHOT_DISPLAY=:96 bash scripts/tellam_shots.sh [output folder]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/tellam_shots}")
mkdir -p "$out"
tree=$(mktemp -d)
display=${SCREENSHOT_DISPLAY:-:96}
Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
app=""; wmpid=""
trap 'kill $app $wmpid $xvfb 2>/dev/null || true; rm -rf "$tree"' EXIT
mkdir -p "$tree/app/tellam"
cp -r build/app/varnel/2019b6 "$tree/app/varnel-area"
mkdir -p "$tree/app/varnel" && mv "$tree/app/varnel-area" "$tree/app/varnel/2019b6"
cp -r build/app/tellam/release build/app/tellam/set.ini build/app/tellam/tellam "$tree/app/tellam/"
# The estimating program names its area as it does at its first start.
printf '"%s"\r\n' "$tree/app/varnel/2019b6" >"$tree/app/varnel/d2019b6.ini"
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wmpid=$!
sleep 1
(cd "$tree/app/tellam/release" && DISPLAY=$display QT_QPA_PLATFORM=xcb ../tellam >/dev/null 2>&1) &
app=$!
sleep 3
DISPLAY=$display import -window root "$out/tellam.png"
# 転送開始 has the focus; then the merge, backup and range questions.
for _ in 1 2 3 4; do
  DISPLAY=$display xdotool key Return
  sleep 2
done
sleep 2
DISPLAY=$display import -window root "$out/tellam-done.png"
DISPLAY=$display xdotool key Return
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb build/tools/show_window "$tree/app/varnel" "$tree/app/varnel/2019b6" \
  bunken 1-1-1 >/dev/null 2>&1 &
app="$app $!"
sleep 4
DISPLAY=$display import -window root "$out/tellam-prices.png"
ls "$out"/tellam*.png
