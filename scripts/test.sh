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
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure --parallel "$jobs"
