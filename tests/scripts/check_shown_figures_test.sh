#!/usr/bin/env bash
# The check of figures read back from a shown text, on a small tree of its
# own: a sheet window that takes its cells' values, a dialog that takes its
# boxes' values and a text box's typed number, a wrapper of the runtime's
# Val, and the runtime's own header. Each case changes one file of a fresh
# copy of the tree and expects the check to pass, or to fail naming the
# line and what it parses.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_shown_figures.sh"
source "$(dirname "$0")/expect_case.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

make_tree() {
  local t=$1
  mkdir -p "$t/scripts" "$t/src/editor/forms" "$t/src/master/forms" "$t/src/platform/vb" "$t/src/job"
  cp "$script" "$t/scripts/"
  cp -r "$(dirname "$script")/lib" "$t/scripts/"
  # Line 5, `void commitRow`, is where the cases put their line.
  cat >"$t/src/editor/forms/sheet.cpp" <<'C'
// Not parses: vb::Val(ss.getText(6, r)) and box.text().toDouble() in a comment.
/* std::stod(ss.getText(2, r)) in a block comment */
#include "platform/vb/math.h"
namespace editor {
void commitRow(ui::Grid& ss, int r) {
    const char* said = "vb::Val(ss.getText(6, r))";
    const double qty = vb::Val(ss.getValue(6, r));
    const std::string name = ss.getText(4, r);
    Commit(qty, name, ss.single(7, r));
}
double codeOf(ui::Grid& ss, int r) {
    const std::string t = ss.getValue(2, r);
    return vb::Val(t);
}
double other(ui::Grid& ss) {
    const std::string t = ss.getText(4, 1);
    Show(t);
    return 0;
}
double again(const std::string& t) { return vb::Val(t); }
}  // namespace editor
C
  cat >"$t/src/master/forms/dialog.cpp" <<'C'
namespace master {
void store(ui::ImNumber& price, ui::ImText& code) {
    Store(price.value().value_or(0), code.number(), price.valueText());
}
}  // namespace master
C
  cat >"$t/src/job/codes.cpp" <<'C'
namespace job {
// A wrapper: every caller that hands it a shown text parses that text.
double numOf(const std::string& t) { return vb::Val(t); }
// One that builds its own text from the one it is given.
double plainNumber(const std::string& text) {
    std::string t;
    for (char c : text)
        if (c != ',') t += c;
    return vb::Val(t);
}
using Cells = std::array<std::string, 28>;
double first(const Cells& cells) { return plainNumber(cells[0]); }
}  // namespace job
C
  cat >"$t/src/platform/vb/math.h" <<'C'
#pragma once
namespace vb {
double Val(std::string_view s);
}  // namespace vb
C
}

at5='src/editor/forms/sheet.cpp|s/^(void commitRow.*)$/'
seen() { printf '%s\\n\\1/|src/editor/forms/sheet.cpp:5: %s' "$1" "$2"; }
# name | file | sed edit, or write:<text> | expected (pass, or a line the failure shows)
cases=(
  "the tree as it is|||pass"
  # A cell's or a box's shown text parsed, each spelling.
  "Val of a cell's text|$at5$(seen 'double q(ui::Grid\& ss) { return vb::Val(ss.getText(6, 1)); }' 'Val of a shown text')"
  "Val of a pointer's cell text|$at5$(seen 'double q(ui::Grid* g) { return Val(g->getText(6, 1)); }' 'Val of a shown text')"
  "Val of the current cell's text|$at5$(seen 'double q(ui::Grid\& ss) { return vb::Val(ss.text()); }' 'Val of a shown text')"
  "Val of a number box's text|$at5$(seen 'double q(ui::ImNumber\& box) { return vb::Val(box.text()); }' 'Val of a shown text')"
  "std::stod of a cell's text|$at5$(seen 'double q(ui::Grid\& ss) { return std::stod(ss.getText(6, 1)); }' 'stod of a shown text')"
  "parseGridNumber of a cell's text|$at5$(seen 'auto q(ui::Grid\& ss) { return ui::parseGridNumber(ss.getText(6, 1)); }' 'parseGridNumber of a shown text')"
  "a QString conversion of a box's text|$at5$(seen 'double q(QLineEdit\& e) { return e.text().toDouble(); }' 'a number conversion of a shown text')"
  "a QString conversion of a cell's text|$at5$(seen 'int q(ui::Grid\& ss) { return QString::fromStdString(ss.getText(2, 1)).toInt(); }' 'a number conversion of a shown text')"
  # Through a name, a container or a wrapper.
  "a name set from a cell's text|$at5$(seen 'double q(ui::Grid\& ss) { const std::string t = ss.getText(6, 1); return vb::Val(t); }' 'Val of t, set from a shown text')"
  "a wrapper of Val|$at5$(seen 'double q(ui::ImNumber\& box) { return job::numOf(box.text()); }' 'numOf of a shown text')"
  "a wrapper that builds its own text|$at5$(seen 'double q(ui::Grid\& ss) { return plainNumber(ss.getText(6, 1)); }' 'plainNumber of a shown text')"
  "a container of cell texts handed to a wrapper|$at5$(seen 'double q(ui::Grid\& ss) { Cells c; for (int i = 1; i <= 28; ++i) { c[i - 1] = ss.getText(2, i); } return first(c); }' 'first of c, set from a shown text')"
  "a wrapper in another folder|src/master/forms/dialog.cpp|s/code\\.number\\(\\)/job::numOf(code.text())/|src/master/forms/dialog.cpp:3: numOf of a shown text"
  # What stands as it is: values, a name of the same spelling elsewhere, declarations, marks.
  "a name of the same spelling in another function|src/editor/forms/sheet.cpp|s/Show\\(t\\);/Show(t); return again(\"1\");/|pass"
  "a declaration is no call|$at5"'double Val(const std::string\& text);\n\1/|pass'
  "a marked line|$at5"'double q(Db\& d) { return vb::Val(d.text()); }  \/\/ not shown: a database field'"'"'s text\n\1/|pass'
  "a marker above its line|$at5"'\/\/ not shown: a database field'"'"'s text\ndouble q(Db\& d) { return vb::Val(d.text()); }\n\1/|pass'
  "a marker on a line that parses nothing|$at5"'int n(int a) { return a; }  \/\/ not shown: nothing\n\1/|src/editor/forms/sheet.cpp:5: a not-shown marker on a line that parses no shown text'
  "a marked parse moved, an unmarked one in its place|src/master/forms/dialog.cpp|write:double q(Db\& d) {  // not shown: a database field\n    return vb::Val(d.text()); }|src/master/forms/dialog.cpp:2: Val of a shown text"
)

failed=0
run_edit_cases check_shown_figures.sh
exit $failed
