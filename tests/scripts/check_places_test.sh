#!/usr/bin/env bash
# The check of the docs' lists on a small tree of its own: a shared state
# with two fields, the file that writes them and the page whose lists name
# them. Each case changes one file of a fresh copy of the tree, committed
# to git with the rest or not, and expects the check to pass, or to fail
# naming what it names.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_places.sh"
source "$(dirname "$0")/expect_case.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

make_tree() {
  local t=$1
  mkdir -p "$t/scripts" "$t/src/print" "$t/docs"
  cp "$script" "$t/scripts/"
  cat >"$t/src/print/state.h" <<'H'
#pragma once
namespace print {
struct State {
    int PrintRow = 0;
    double SheetTotal = 0;  // the running total
    void reset();
};
State& state();
}  // namespace print
H
  cat >"$t/src/print/layout.cpp" <<'C'
#include "print/state.h"
namespace print {
void NextRow() { ++state().PrintRow; }
void AddToTotal(double a) { state().SheetTotal += a; }
}  // namespace print
C
  cat >"$t/docs/print.md" <<'M'
# Printing

<!-- writers PrintRow: src/print/layout.cpp -->
<!-- writers (?<=[.>])(?:SheetTotal)\b: src/print/layout.cpp -->
M
}

# name | file | sed expression (extended) applied to it, "write:TEXT" for
# a new file of that text ("\n" a new line), or "delete" | expected (pass,
# or a line the failure shows) | "uncommitted" when the change is made
# after the tree is committed and not added to git
cases=(
  "the tree as it is|||pass"
  "a new field without a list|src/print/state.h|s/^    void reset\(\);/    int PrintPage = 1;\n&/|src/print/state.h: State::PrintPage"
  "a new field declared beside a listed one|src/print/state.h|s/int PrintRow = 0;/int PrintRow = 0, PrintPage = 1;/|src/print/state.h: State::PrintPage"
  "a new field with a braced initialiser and a template type|src/print/state.h|s/^    void reset\(\);/    std::array<double, 15> PrintColumns{};\n&/|src/print/state.h: State::PrintColumns"
  "a list whose pattern names only a part of the field|docs/print.md|s/SheetTotal\)/Sheet)/|src/print/state.h: State::SheetTotal"
  "a member function is no field|src/print/state.h|s/^    void reset\(\);/&\n    bool drawing() const { return PrintRow > 0; }/|pass"
  "the fields of a type nested in the state are its own|src/print/state.h|s/^    void reset\(\);/    struct Cell {\n        int Column = 0;\n    };\n&/|pass"
  "a static constant is no field|src/print/state.h|s/^    void reset\(\);/    static constexpr int kRows = 32;\n&/|pass"
  "a field of another state named by no list|src/job/state.h|write:namespace job {\nstruct State {\n    int TaxRate = 0;\n};\nState& state();\n}|src/job/state.h: State::TaxRate"
  "a write in a file its list leaves out|src/print/covers.cpp|write:void Cover() { print::state().PrintRow = 3; }|not listed: src/print/covers.cpp"
  "a member of an anonymous struct in the state|src/print/state.h|s/^    void reset\(\);/    struct {\n        int PrintPage = 1;\n    };\n&/|src/print/state.h: State::PrintPage"
  "a member of an anonymous union in the state|src/print/state.h|s/^    void reset\(\);/    union {\n        int PageCount;\n        float Scale;\n    };\n&/|src/print/state.h: State::Scale"
  "a field whose type is defined in its declaration|src/print/state.h|s/^    void reset\(\);/    struct {\n        int Column = 0;\n    } Margins;\n&/|src/print/state.h: State::Margins"
  "a field of an enumeration defined in its declaration|src/print/state.h|s/^    void reset\(\);/    enum class Mode { Plain, Bold } TextMode = Mode::Plain;\n&/|src/print/state.h: State::TextMode"
  "an anonymous struct whose members are listed|src/print/state.h|s/^    int PrintRow = 0;/    struct {\n        int PrintRow = 0;\n    };/|pass"
  "a new header not yet committed|src/job/state.h|write:namespace job {\nstruct State {\n    int TaxRate = 0;\n};\nState& state();\n}|src/job/state.h: State::TaxRate|uncommitted"
  "a new file not yet committed writing a listed field|src/print/covers.cpp|write:void Cover() { print::state().PrintRow = 3; }|not listed: src/print/covers.cpp|uncommitted"
  "a listed file deleted and not yet committed|src/print/layout.cpp|delete|listed but not found: src/print/layout.cpp|uncommitted"
)

failed=0
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r name file edit expected when <<<"$c"
  n=$((n + 1))
  t="$scratch/$n"
  make_tree "$t"
  git -C "$t" init -q && git -C "$t" add -A &&
    git -C "$t" -c user.name=t -c user.email=t@t commit -qm tree
  if [ -n "$file" ]; then
    mkdir -p "$(dirname "$t/$file")"
    case "$edit" in
      write:*) printf '%b\n' "${edit#write:}" >"$t/$file" ;;
      delete) rm "$t/$file" ;;
      *) sed -i -E "$edit" "$t/$file" ;;
    esac
  fi
  [ "${when:-}" = uncommitted ] || git -C "$t" add -A
  out=$(bash "$t/scripts/check_places.sh" 2>&1); rc=$?
  expect_case "$name" "$expected" $rc "$out"
done
[ $failed -eq 0 ] && echo "check_places_test: every case as expected"
exit $failed
