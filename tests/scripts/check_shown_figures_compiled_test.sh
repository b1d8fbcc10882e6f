#!/usr/bin/env bash
# The check of figures read back from a shown text on the compiler's view,
# on small trees of their own, compiled as the check reads them (a compile_commands.json of the
# tree's sources): the little of Qt and of the window layer they use is
# declared in tests/scripts/shown_figures/controls.h.
#
#   - the clean tree (shown_figures/clean: values, typed numbers, a value
#     text, an edit role, a wrapper handed a value, a caption written from a
#     kept code) passes;
#   - the tree of spellings (shown_figures/spellings: a cell's, a box's, a
#     label's, an item's text or display role parsed by Val, stod, strtod,
#     sscanf, from_chars, a QString or QVariant conversion, QLocale, a string
#     stream, through a name assigned later, a lambda's result or capture, a
#     member set in another file, a function of another file, a wrapper of
#     another file, a container) fails, naming the line of every spelling (each
#     ends in "// spelling: ...");
#   - the markers: a marked parse passes, at the end of its line or alone
#     above it; a parse whose marker stayed behind is named (a marker on a
#     line that parses nothing is left to the text check).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo="$here/../.."
source "$here/expect_case.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A tree with the check, the declared controls and the sources of DIR (put
# in src/editor/forms), and its compile_commands.json in build/.
make_tree() {
  local t=$1 from=$2
  mkdir -p "$t/scripts" "$t/src/platform/ui" "$t/src/editor/forms" "$t/build"
  cp "$repo/scripts/check_shown_figures_compiled.sh" "$t/scripts/"
  cp -r "$repo/scripts/lib" "$t/scripts/"
  cp "$here/shown_figures/controls.h" "$t/src/platform/ui/"
  cp "$here/shown_figures/$from"/* "$t/src/editor/forms/"
}
compile_db() {
  local t=$1 f first=1
  {
    echo "["
    for f in "$t"/src/editor/forms/*.cpp; do
      [ $first -eq 1 ] || echo ","
      first=0
      printf '{"directory":"%s","file":"%s","command":"c++ -std=c++20 -I%s/src -I%s/src/editor/forms -c %s"}' \
        "$t" "$f" "$t" "$t" "$f"
    done
    echo "]"
  } >"$t/build/compile_commands.json"
  git -C "$t" init -q && git -C "$t" add -A
}
run_check() { out=$(bash "$1/scripts/check_shown_figures_compiled.sh" 2>&1); rc=$?; }

failed=0

# The clean tree.
make_tree "$scratch/clean" clean
compile_db "$scratch/clean"
run_check "$scratch/clean"
expect_case "the clean tree" pass $rc "$out"

# Every spelling, each named at its line.
make_tree "$scratch/spellings" spellings
compile_db "$scratch/spellings"
run_check "$scratch/spellings"
n=0
while IFS=: read -r file line rest; do
  n=$((n + 1))
  expect_case "${rest#*// spelling: }" "src/editor/forms/$file:$line: " $rc "$out"
done < <(cd "$here/shown_figures/spellings" && grep -n "// spelling:" -- *.cpp)
if [ "$n" -lt 16 ]; then echo "FAIL: only $n spellings tried"; failed=1; fi
# Nothing but the spellings is named.
named=$(grep -c '^src/' <<<"$out")
if [ "$named" -ne "$n" ]; then echo "FAIL: $named lines named for $n spellings:"; echo "$out"; failed=1; fi

# The markers, on the clean tree with one file added.
marker_case() {
  local name=$1 text=$2 expected=$3 t="$scratch/marker$((++m))"
  make_tree "$t" clean
  printf '%b\n' "$text" >"$t/src/editor/forms/db.cpp"
  compile_db "$t"
  run_check "$t"
  expect_case "$name" "$expected" $rc "$out"
}
m=0
head='#include "platform/ui/controls.h"\nstruct Db : ui::Label {};\n'
marker_case "a marked parse" \
  "${head}double q(Db& d) { return vb::Val(d.caption()); }  // not shown: a database field's text" pass
marker_case "a marker above its parse" \
  "${head}// not shown: a database field's text\ndouble q(Db& d) { return vb::Val(d.caption()); }" pass
# A marker where nothing is parsed is the text check's to name.
marker_case "a marker on a line that parses nothing" \
  "${head}int n(int a) { return a; }  // not shown: nothing" pass
marker_case "a marked parse moved, an unmarked one in its place" \
  "${head}double q(Db& d) {  // not shown: a database field\n    return vb::Val(d.caption()); }" \
  "src/editor/forms/db.cpp:4: parses a shown text"

[ $failed -eq 0 ] && echo "check_shown_figures_compiled_test: every case as expected"
exit $failed
