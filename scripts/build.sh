#!/usr/bin/env bash
# Configures and builds everything into build/ with Ninja (ccache when present).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Quick >/dev/null
fi
cmake --build build --parallel "$jobs"
