#!/usr/bin/env bash
# Pictures of the sample installation under a virtual X server: the sample
# job's breakdown, a package priced in DBpack, each of the four
# price-database browsers with a price taken over into the job price dialog,
# the breakdown's help page (ヘルプ), and the transfer program before and
# after a transfer of the sample release (scripts/tellam_shots.sh).
# Usage: bash scripts/sample_shots.sh [output folder]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/sample_shots}")
mkdir -p "$out"
bash scripts/build.sh >/dev/null
shot() { bash scripts/screenshot.sh --no-build "$@"; }
shot --window uchi "$out/uchi.png"
shot --window DBpack --code 2101:0,1,1,2,0 "$out/DBpack.png"
for b in DBForm DBFormBK DBFormM DBFormG; do shot --window "$b" "$out/$b.png"; done
shot --window uchi --help "$out/help.png"
bash scripts/tellam_shots.sh "$out"
