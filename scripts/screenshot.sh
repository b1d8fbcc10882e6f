#!/usr/bin/env bash
# Takes a screenshot of the program's first window under a virtual X server
# (for a look at the Japanese captions and menus; not part of the tests).
# Usage: bash scripts/screenshot.sh [--no-build] [--window NAME [--code CODE]] [--help] [--wm] [output.png]
# With --window, only that window of the basic unit-price master is opened on
# the sample data area (tools/show_window), with the price CODE loaded (for a
# calculation window CODE is its group and item, 1-11). The windows of the
# sample installation: uchi (the sample job's breakdown), DBForm, DBFormBK,
# DBFormM, DBFormG (a browser with a price taken over into the job, CODE the
# node listed) and DBpack (CODE 2101:i,j,... the entries chosen); see
# docs/tools.md. SCREENSHOT_SIZE sets the screen (default 1600x1000).
# --no-build skips the build (scripts/sample_shots.sh builds once).
# --help presses the window's ヘルプ (Alt+H, and its first entry where ヘルプ
# is a menu) and shows the help window it opens; --wm runs the window manager
# openbox, so that windows are framed and placed as on a desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
window=""; code=""; build=1; help=""; wm=""
while [ $# -gt 0 ]; do
  case "$1" in
    --no-build) build=0; shift ;;
    --window) window=$2; shift 2 ;;
    --code) code=$2; shift 2 ;;
    --help) help=1; shift ;;
    --wm) wm=1; shift ;;
    *) break ;;
  esac
done
out=${1:-build/screenshot.png}
[ "$build" = 1 ] && bash scripts/build.sh >/dev/null
for p in xvfb x11-apps imagemagick ${wm:+openbox} ${help:+xdotool}; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="${missing:-} $p"
done
if [ -n "${missing:-}" ]; then
  sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq $missing >/dev/null
fi
display=${SCREENSHOT_DISPLAY:-:97}
Xvfb "$display" -screen 0 "${SCREENSHOT_SIZE:-1600x1000}x24" >/dev/null 2>&1 &
xvfb=$!
wmpid=""
trap 'kill $app $wmpid $xvfb 2>/dev/null || true' EXIT
sleep 1
if [ -n "$wm" ]; then
  DISPLAY=$display openbox >/dev/null 2>&1 &
  wmpid=$!
  sleep 1
fi
if [ -n "$window" ]; then
  DISPLAY=$display QT_QPA_PLATFORM=xcb build/tools/show_window build/app/varnel build/app/varnel/2019b6 \
    "$window" $code >/dev/null 2>&1 &
else
  DISPLAY=$display QT_QPA_PLATFORM=xcb build/app/varnel/varnel >/dev/null 2>&1 &
fi
app=$!
sleep 4
if [ -n "$help" ]; then
  DISPLAY=$display xdotool key alt+h
  sleep 3
fi
DISPLAY=$display import -window root "$out"
echo "$out"
