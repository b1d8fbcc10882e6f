#!/usr/bin/env bash
# The check of the cuts of binary figures on a small tree of its own: a rule
# that cuts a ratio exactly, a form that cuts a typed code, and the page that
# allows the form's cut. Each case changes one file of a fresh copy of the
# tree and expects the check to pass, or to fail naming what it names.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_cuts.sh"
source "$(dirname "$0")/expect_case.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

make_tree() {
  local t=$1
  mkdir -p "$t/scripts" "$t/src/job/forms" "$t/src/calc/groups" "$t/docs"
  cp "$script" "$t/scripts/"
  cat >"$t/src/job/keihi.cpp" <<'C'
// Not a cut: vb::Int(x / y) in a comment, "vb::Int(" in a string.
#include "platform/decimal/cut.h"
double Ratio(const dec::Decimal& part, const dec::Decimal& whole) {
    const char* text = "vb::Int(";
    return dec::cut(part * dec::Decimal::fromInt(100) / whole, 2, dec::Cut::intPlus("0.5")).toDouble();
}
C
  cat >"$t/src/job/forms/zentai.cpp" <<'C'
int WorkType(double typed) { return vb::CInt(typed); }
C
  cat >"$t/src/calc/groups/group01.cpp" <<'C'
double Days(float q, float p) { return vb::Int(q / p + 0.5f); }
C
  cat >"$t/docs/cuts.md" <<'M'
# Cuts

<!-- cuts src/calc/groups/: * -->
- `src/job/forms/zentai.cpp`: the work type typed into its box.
<!-- cuts src/job/forms/zentai.cpp: 1 -->
M
}

# name | file | sed edit, or write:<text> | expected (pass, or a line the failure shows)
cases=(
  "the tree as it is|||pass"
  "a binary quotient cut in a rule|src/job/keihi.cpp|s/^(double Ratio.*)$/double Share(double a, double b) { return vb::Int(a \/ b * 10000 + 0.5) \/ 100; }\n\1/|src/job/keihi.cpp: 1 cut(s) of a binary figure; cut exact figures with dec::cut, or list the file in docs/cuts.md with the reason"
  "a standard rounding in a rule|src/job/keihi.cpp|s/^(double Ratio.*)$/long Yen(double a) { return std::lround(a * 1.05); }\n\1/|src/job/keihi.cpp: 1 cut(s)"
  "a shared rounding helper in a rule|src/job/keihi.cpp|s/^(double Ratio.*)$/double T(double a) { return shell::RoundHalfDigits(a * 0.7, 2); }\n\1/|src/job/keihi.cpp: 1 cut(s)"
  "a second cut in an allowed file|src/job/forms/zentai.cpp|s/^(int WorkType.*)$/\1\nint Rate(double typed) { return vb::CLng(typed * 100); }/|src/job/forms/zentai.cpp: 2 cut(s) of a binary figure, docs/cuts.md allows 1"
  "an allowed cut taken away|src/job/forms/zentai.cpp|write:int WorkType(const dec::Decimal& typed);|src/job/forms/zentai.cpp: docs/cuts.md allows cuts in a file that makes none"
  "any cut in an allowed folder|src/calc/groups/group02.cpp|write:double H(float a) { return std::floor(a * 1.1f); }|pass"
  "a name that only ends like a cut|src/job/keihi.cpp|s/^(double Ratio.*)$/int N(double a) { return toInt(a) + myInt(a); }\n\1/|pass"
)

failed=0
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r name file edit expected <<<"$c"
  n=$((n + 1))
  t="$scratch/$n"
  make_tree "$t"
  if [ -n "$file" ]; then
    mkdir -p "$(dirname "$t/$file")"
    case "$edit" in
      write:*) printf '%b\n' "${edit#write:}" >"$t/$file" ;;
      *) sed -i -E "$edit" "$t/$file" ;;
    esac
  fi
  git -C "$t" init -q && git -C "$t" add -A
  out=$(bash "$t/scripts/check_cuts.sh" 2>&1); rc=$?
  expect_case "$name" "$expected" $rc "$out"
done
[ $failed -eq 0 ] && echo "check_cuts_test: every case as expected"
exit $failed
