#!/usr/bin/env bash
# The check of the cuts of binary figures on a small tree of its own: a rule
# that cuts a ratio exactly (with cut spellings in its comments and strings,
# names that only contain them, whole-number casts of whole numbers and the
# decimal type's own round), a form whose one cut is marked, a calculation
# group's formula, and the headers that declare what the sources call. Each
# case changes one file of a fresh copy of the tree and expects the check to
# pass, or to fail naming the line and what it cuts.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_cuts.sh"
source "$(dirname "$0")/expect_case.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

make_tree() {
  local t=$1
  mkdir -p "$t/scripts" "$t/src/job/forms" "$t/src/calc/groups" "$t/src/platform/vb" "$t/src/platform/ui" \
    "$t/src/platform/decimal" "$t/src/store" "$t/src/editor"
  cp "$script" "$t/scripts/"
  cp -r "$(dirname "$script")/lib" "$t/scripts/"
  # Line 4, `double Ratio`, is where the cases put their line.
  cat >"$t/src/job/keihi.cpp" <<'C'
// Not cuts: vb::Int(x / y), static_cast<float>(x), (int)x, qRound(x), floor(x) in a comment.
/* static_cast<int>(amount * 1.05) and std::lround(a) in a block comment */
#include "platform/decimal/cut.h"
double Ratio(const dec::Decimal& part, const dec::Decimal& whole) {
    const char* text = "vb::Int( static_cast<float>(a) (int)a qRound( floor( int(a)";
    const char c = '(';
    return dec::cut(part * dec::Decimal::fromInt(100) / whole, 2, dec::Cut::intPlus("0.5")).toDouble();
}
int32_t Rows(const std::vector<int32_t>& codes) { return static_cast<int32_t>(codes.size()); }
int16_t Next(int i, int16_t slot) { return static_cast<int16_t>(i + 1) + static_cast<int16_t>(slot * 4'000); }
int64_t Count(int16_t k) { return static_cast<int64_t>(k) + static_cast<int>(sizeof(double)); }
int16_t Step(const ui::Spin& spin) { return static_cast<int16_t>(spin.value()); }
int32_t Code(const store::Line& line) { return static_cast<int32_t>(line.Code); }
double Names(double a) { return myfloor(a) + floorOf(a) + qRoundTrip(a) + toInt(a) + Interval(a) + float_value(a) + int_value(a); }
dec::Decimal Shown(const dec::Decimal& d) { return d.round(2) + d.floor(); }
C
  cat >"$t/src/job/forms/zentai.cpp" <<'C'
int WorkType(double typed) { return vb::CInt(typed); }  // cut: the work type typed into its box, a whole number
C
  cat >"$t/src/calc/groups/group01.cpp" <<'C'
double Days(float q, float p) { return vb::Int(q / p + 0.5f); }
float Factor(double a) { return static_cast<float>(a * 1.1); }
C
  cat >"$t/src/platform/vb/math.h" <<'C'
#pragma once
namespace vb {
double Int(double x);
int32_t CLng(double x);
float toSingle(double x);
double Val(std::string_view s);
}  // namespace vb
C
  cat >"$t/src/platform/decimal/decimal.h" <<'C'
#pragma once
namespace dec {
class Decimal {
public:
    Decimal floor() const;
    Decimal round(int decimals) const;
    double toDouble() const;
};
}  // namespace dec
C
  cat >"$t/src/platform/ui/boxes.h" <<'C'
#pragma once
namespace ui {
class ImNumber {
public:
    std::optional<double> value() const;
};
class Spin {
public:
    int16_t value() const;
};
}  // namespace ui
C
  cat >"$t/src/store/line.h" <<'C'
#pragma once
namespace store {
struct Line {
    int32_t Code = 0;
    double Quantity = 0;
};
}  // namespace store
C
}

at4='src/job/keihi.cpp|s/^(double Ratio.*)$/'
seen() { printf '%s\\n\\1/|src/job/keihi.cpp:4: %s' "$1" "$2"; }
# name | file | sed edit, or write:<text> | expected (pass, or a line the failure shows)
cases=(
  "the tree as it is|||pass"
  # A narrowing to float, each spelling.
  "static_cast<float>|$at4$(seen 'float Rate(double a) { return static_cast<float>(a); }' 'a narrowing to float')"
  "a C-style cast to float|$at4$(seen 'float Rate(double a) { return (float)a * 2; }' 'a narrowing to float')"
  "a functional cast to float|$at4$(seen 'float Rate(double a) { return float(a); }' 'a narrowing to float')"
  "static_cast<float> in src\/editor|src/editor/mei_line_ops.cpp|write:double q0 = 1234567.8;\nconst float q = static_cast<float>(q0);|src/editor/mei_line_ops.cpp:2: a narrowing to float"
  # A cast of a binary figure to an integer type, each spelling and kind of operand.
  "static_cast<int> of a product|$at4$(seen 'int Yen(double amount) { return static_cast<int>(amount * 1.05); }' 'a cast to a whole number')"
  "static_cast<long> of a parameter|$at4$(seen 'long Yen(double amount) { return static_cast<long>(amount); }' 'a cast to a whole number')"
  "static_cast<int32_t> of vb::Val|$at4$(seen 'int32_t Code(const std::string\& t) { return static_cast<int32_t>(vb::Val(t)); }' 'a cast to a whole number')"
  "static_cast<int16_t> of a floating literal|$at4$(seen 'int16_t Days(int n) { return static_cast<int16_t>(n \/ 2.0); }' 'a cast to a whole number')"
  "static_cast<std::size_t> of a double|$at4$(seen 'std::size_t At(double x) { return static_cast<std::size_t>(x); }' 'a cast to a whole number')"
  "static_cast<int64_t> of an auto figure|$at4$(seen 'int64_t W(const std::string\& t) { const auto typed = vb::Val(t); return static_cast<int64_t>(typed); }' 'a cast to a whole number')"
  "a number box's value|$at4$(seen 'int32_t Typed(const ui::ImNumber\& box) { return static_cast<int32_t>(box.value().value_or(0)); }' 'a cast to a whole number')"
  "a record's Double member|$at4$(seen 'int32_t Qty(const store::Line\& l) { return static_cast<int32_t>(l.Quantity); }' 'a cast to a whole number')"
  "a C-style cast to int|$at4$(seen 'int Yen(double a) { return (int)a; }' 'a cast to a whole number')"
  "a C-style cast to unsigned char|$at4$(seen 'int Yen(double a) { return (unsigned char)a; }' 'a cast to a whole number')"
  "a functional cast to int|$at4$(seen 'int Yen(double a) { return int(a * 100); }' 'a cast to a whole number')"
  # Rounding: Qt, the standard library with and without std::, the runtime, the shared rules.
  "qRound|$at4$(seen 'int Yen(double a) { return qRound(a * 1.05); }' "Qt's rounding")"
  "qRound64|$at4$(seen 'qint64 Yen(double a) { return qRound64(a); }' "Qt's rounding")"
  "qRound in src\/job|src/job/tax.cpp|write:int Tax(double price) { return qRound(price * 0.1); }|src/job/tax.cpp:1: Qt's rounding"
  "unqualified floor|$at4$(seen 'double Yen(double a) { return floor(a * 1.05); }' 'a standard rounding')"
  "unqualified ceil|$at4$(seen 'double Yen(double a) { return ceil(a * 1.05); }' 'a standard rounding')"
  "unqualified round|$at4$(seen 'double Yen(double a) { return round(a * 1.05); }' 'a standard rounding')"
  "unqualified lround|$at4$(seen 'long Yen(double a) { return lround(a * 1.05); }' 'a standard rounding')"
  "std::floor|$at4$(seen 'double Yen(double a) { return std::floor(a * 1.05); }' 'a standard rounding')"
  "std::lround|$at4$(seen 'long Yen(double a) { return std::lround(a); }' 'a standard rounding')"
  "::floorf|$at4$(seen 'float Yen(float a) { return ::floorf(a); }' 'a standard rounding')"
  "vb::Int|$at4$(seen 'double Share(double a, double b) { return vb::Int(a \/ b * 10000 + 0.5) \/ 100; }' "the runtime's conversion")"
  "vb::CLng|$at4$(seen 'int32_t Rate(double t) { return vb::CLng(t * 100); }' "the runtime's conversion")"
  "vb::toSingle|$at4$(seen 'float Rate(double t) { return vb::toSingle(t); }' "the runtime's conversion")"
  "shell::RoundHalfDigits|$at4$(seen 'double T(double a) { return shell::RoundHalfDigits(a * 0.7, 2); }' 'a shared rounding helper')"
  "a bare shared rule|$at4$(seen 'double T(double a) { return TruncTo4Digits(a * 0.7); }' 'a shared rounding helper')"
  # What stands as it is: a marked line, a marker above its line, the groups' formulas.
  "a marked line|$at4"'float Rate(double a) { return static_cast<float>(a); }  \/\/ cut: a Single field is written\n\1/|pass'
  "a marker above its line|$at4"'    \/\/ cut: a Single field is written\nfloat Rate(double a) { return static_cast<float>(a); }\n\1/|pass'
  "any cut in the groups' folder|src/calc/groups/group02.cpp|write:float H(double a) { return static_cast<float>(std::floor(a * 1.1)) + qRound(a); }|pass"
  # Markers that name no cut, and a cut that took another's place.
  "a marker on a line that cuts nothing|$at4"'int N(int a) { return a; }  \/\/ cut: a whole number\n\1/|src/job/keihi.cpp:4: a cut marker on a line that cuts nothing'
  "an allowed cut taken away|src/job/forms/zentai.cpp|write:int WorkType(const dec::Decimal& typed) { return 0; }  // cut: the work type typed|src/job/forms/zentai.cpp:1: a cut marker on a line that cuts nothing"
  "the marked cut moved, an unmarked one in its place|src/job/forms/zentai.cpp|write:int WorkType(double typed) {  // cut: the work type typed into its box\n    return vb::CInt(typed); }|src/job/forms/zentai.cpp:2: the runtime's conversion"
  "a swap: the marked line exact, a new cut elsewhere|src/job/forms/zentai.cpp|write:int WorkType(const dec::Decimal& typed) { return 0; }  // cut: the work type typed\nint Rate(double typed) { return vb::CLng(typed * 100); }|src/job/forms/zentai.cpp:2: the runtime's conversion"
)

failed=0
run_edit_cases check_cuts.sh
exit $failed
