#!/usr/bin/env bash
# The include check on a small tree of its own: a plain library refuses Qt
# and the window layer (in its sources and in its declared links), its window
# library and the folder's tests may use them, and an include upwards fails.
# Each case writes one file (or one CMake line) into a fresh copy of the tree
# and expects the check to pass, or to fail naming what it names.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_includes.sh"
source "$(dirname "$0")/expect_case.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

make_tree() {
  local t=$1
  mkdir -p "$t/scripts" "$t/src/platform/vb" "$t/src/platform/ui" "$t/src/store" "$t/src/job/forms" \
    "$t/src/lists" "$t/tests/job"
  cp "$script" "$t/scripts/"
  cat >"$t/CMakeLists.txt" <<'CM'
varnel_folder(platform_vb src/platform/vb PRIVATE Qt6::Core)
varnel_folder(platform_ui src/platform/ui PUBLIC platform_vb Qt6::Widgets)
varnel_folder(store     src/store     PUBLIC platform_vb)
varnel_folder(job       src/job       PUBLIC store)
varnel_folder(job_forms src/job/forms PUBLIC job platform_ui)
varnel_folder(lists     src/lists     DEPS job)
varnel_folder(lists_forms src/lists/forms DEPS lists job_forms platform_ui)
CM
  echo '#pragma once' >"$t/src/platform/vb/error.h"
  echo '#pragma once' >"$t/src/platform/ui/dialogs.h"
  echo '#pragma once' >"$t/src/store/paths.h"
  printf '#include "job/rates.h"\n#include "platform/vb/error.h"\n#include "store/paths.h"\n' >"$t/src/job/rates.cpp"
  echo '#pragma once' >"$t/src/job/rates.h"
  printf '#include <QWidget>\n#include "job/rates.h"\n#include "platform/ui/dialogs.h"\n' >"$t/src/job/forms/zentai.cpp"
  echo '#pragma once' >"$t/src/job/forms/zentai.h"
}

# name | file to write ("CMake:<sed expression>" edits CMakeLists.txt instead) | its line |
# expected (pass, or a line the failure shows)
cases=(
  "the tree as it is|||pass"
  "a widget header in a plain rule|src/job/rates2.cpp|#include <QWidget>|src/job/rates2.cpp: Qt header <QWidget> in job, which is plain code"
  "a QtCore header in a plain rule|src/job/rates2.cpp|#include <QString>|src/job/rates2.cpp: Qt header <QString> in job, which is plain code"
  "a Qt module path in a plain store|src/store/x.cpp|#include <QtWidgets/QLabel>|src/store/x.cpp: Qt header <QtWidgets/QLabel> in store, which is plain code"
  "the window layer's dialogs in a plain rule|src/job/rates2.cpp|#include \"platform/ui/dialogs.h\"|src/job/rates2.cpp: includes \"platform/ui/dialogs.h\" of the window layer in job, which is plain code"
  "a plain rule including its own window|src/job/rates2.cpp|#include \"job/forms/zentai.h\"|src/job/rates2.cpp: includes \"job/forms/zentai.h\" of job_forms, which job does not depend on"
  "a declared plain folder without code reaching the windows|CMake:s/DEPS job)$/DEPS job job_forms)/||CMakeLists.txt: lists is plain code but links job_forms"
  "a plain library declaring the window layer|CMake:s/PUBLIC store)$/PUBLIC store platform_ui)/||CMakeLists.txt: job is plain code but links platform_ui"
  "the window library using widgets and dialogs|src/job/forms/kansetu.cpp|#include <QGridLayout>|pass"
  "the folder's tests using its windows|tests/job/zentai_test.cpp|#include \"job/forms/zentai.h\"|pass"
  "the groups' formula float taken outside the groups|src/job/rates2.cpp|#include \"calc/groups/group_formula.h\"|src/job/rates2.cpp: includes \"calc/groups/group_formula.h\", which only the calculation groups include"
  "a window library reaching sideways past its links|src/job/forms/kansetu.cpp|#include \"lists/forms/x.h\"|src/job/forms/kansetu.cpp: includes \"lists/forms/x.h\" of lists_forms, which job_forms does not depend on"
)

failed=0
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r name file line expected <<<"$c"
  n=$((n + 1))
  t="$scratch/$n"
  make_tree "$t"
  mkdir -p "$t/src/lists/forms"; echo '#pragma once' >"$t/src/lists/forms/x.h"
  case "$file" in
    "") ;;
    CMake:*) sed -i "${file#CMake:}" "$t/CMakeLists.txt" ;;
    *) mkdir -p "$(dirname "$t/$file")"; printf '%s\n' "$line" >"$t/$file" ;;
  esac
  out=$(bash "$t/scripts/check_includes.sh" 2>&1); rc=$?
  expect_case "$name" "$expected" $rc "$out"
done
[ $failed -eq 0 ] && echo "check_includes_test: every case as expected"
exit $failed
