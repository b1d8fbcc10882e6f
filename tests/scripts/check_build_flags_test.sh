#!/usr/bin/env bash
# The check of the build flags on a build of its own: a CMakeLists.txt that
# gives the Quick build its flags, and a build folder whose cache names the
# build type and whose compile_commands.json holds one C++ and one C line.
# Each case writes the flags of the C++ line (and, where it gives them, the
# Quick flags of CMakeLists.txt, which a fresh configure puts on the C line)
# and expects the check to pass, or to fail naming what it names.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_build_flags.sh"
source "$(dirname "$0")/expect_case.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

make_tree() {
  local t=$1 type=$2 flags=$3 quick=${4:-"-O1 -DNDEBUG"}
  mkdir -p "$t/scripts" "$t/build"
  cp "$script" "$t/scripts/"
  cat >"$t/CMakeLists.txt" <<CM
set(CMAKE_C_FLAGS_QUICK "$quick" CACHE STRING "C flags of the Quick build")
set(CMAKE_CXX_FLAGS_QUICK "$quick" CACHE STRING "C++ flags of the Quick build")
project(tree CXX C)
CM
  printf 'CMAKE_BUILD_TYPE:STRING=%s\n' "$type" >"$t/build/CMakeCache.txt"
  local c_flags=$quick
  [ "$type" = Release ] && c_flags="-O3 -DNDEBUG"
  cat >"$t/build/compile_commands.json" <<JSON
[
{
  "directory": "$t/build",
  "command": "/usr/bin/c++ -I$t/src $flags -std=c++20 -o a.o -c $t/src/a.cpp",
  "file": "$t/src/a.cpp",
  "output": "a.o"
},
{
  "directory": "$t/build",
  "command": "/usr/bin/cc $c_flags -o b.o -c $t/src/b.c",
  "file": "$t/src/b.c",
  "output": "b.o"
}
]
JSON
}

# name | build type | flags of the C++ line | expected (pass, or a line the
# failure shows) | the Quick flags of CMakeLists.txt (default -O1 -DNDEBUG)
cases=(
  "the promised flags|Quick|-O1 -DNDEBUG -Wall|pass"
  "NDEBUG undefined after it|Quick|-O1 -DNDEBUG -Wall -UNDEBUG|src/a.cpp: undefines later -DNDEBUG"
  "NDEBUG undefined after it as two words|Quick|-O1 -DNDEBUG -U NDEBUG|src/a.cpp: undefines later -DNDEBUG"
  "NDEBUG undefined before it|Quick|-UNDEBUG -O1 -DNDEBUG|pass"
  "NDEBUG defined again as two words after it is undefined|Quick|-O1 -DNDEBUG -UNDEBUG -D NDEBUG|pass"
  "another macro undefined|Quick|-O1 -DNDEBUG -UQT_NO_DEBUG|pass"
  "NDEBUG missing|Quick|-O1 -Wall|src/a.cpp: lacks -DNDEBUG"
  "a later -O0|Quick|-O1 -DNDEBUG -O0|src/a.cpp: optimisation -O0, not -O1"
  "NDEBUG undefined in a Release build|Release|-O3 -DNDEBUG -UNDEBUG|src/a.cpp: undefines later -DNDEBUG"
  "NDEBUG undefined through the preprocessor|Quick|-O1 -DNDEBUG -Wp,-UNDEBUG|src/a.cpp: undefines later -DNDEBUG"
  "NDEBUG undefined through the preprocessor as two options|Quick|-O1 -DNDEBUG -Wp,-MD,a.d,-U,NDEBUG|src/a.cpp: undefines later -DNDEBUG"
  "NDEBUG undefined through -Xpreprocessor|Quick|-O1 -DNDEBUG -Xpreprocessor -UNDEBUG|src/a.cpp: undefines later -DNDEBUG"
  "other options through the preprocessor|Quick|-O1 -DNDEBUG -Wp,-MD,a.d -Xpreprocessor -P|pass"
  "NDEBUG defined again through the preprocessor|Quick|-O1 -DNDEBUG -UNDEBUG -Wp,-DNDEBUG|pass"
  "Quick promised at -O0 in CMakeLists.txt, freshly configured|Quick|-O0 -DNDEBUG|Quick build's C flags \"-O0 -DNDEBUG\": optimisation -O0|-O0 -DNDEBUG"
  "Quick promised without -O in CMakeLists.txt, freshly configured|Quick|-DNDEBUG|optimisation none|-DNDEBUG"
  "Quick promised at -Og in CMakeLists.txt, freshly configured|Quick|-Og -DNDEBUG|optimisation -Og|-Og -DNDEBUG"
  "Quick promised at -O2 in CMakeLists.txt, freshly configured|Quick|-O2 -DNDEBUG|pass|-O2 -DNDEBUG"
  "Quick promised at -O2 in CMakeLists.txt, the cache still at -O1|Quick|-O1 -DNDEBUG|optimisation -O1, not -O2|-O2 -DNDEBUG"
)

failed=0
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r name type flags expected quick <<<"$c"
  n=$((n + 1))
  t="$scratch/$n"
  make_tree "$t" "$type" "$flags" "${quick:-}"
  out=$(bash "$t/scripts/check_build_flags.sh" 2>&1); rc=$?
  expect_case "$name" "$expected" $rc "$out"
done
[ $failed -eq 0 ] && echo "check_build_flags_test: every case as expected"
exit $failed
