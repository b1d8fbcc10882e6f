#!/usr/bin/env bash
# The check of writes by a path outside the door on a small tree of its own:
# a store that writes through the door, the door itself, and a printer that
# may write its work file by name, marked and listed. Each case changes one
# file of a fresh copy of the tree and expects the check to pass, or to fail
# naming what it names.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_writes.sh"
source "$(dirname "$0")/expect_case.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

make_tree() {
  local t=$1
  mkdir -p "$t/scripts" "$t/src/job" "$t/src/platform/vb" "$t/src/platform/print" "$t/docs"
  cp "$script" "$t/scripts/"
  cat >"$t/src/job/koji_store.cpp" <<'C'
// Not a write: std::ofstream out(path) in a comment, "std::filesystem::remove(" in a string.
#include "platform/vb/record_file.h"
void Store(const std::string& path, const std::string& bytes) {
    const char* text = "::unlink(path.c_str())";
    vb::BinaryFile::writeAll(path, bytes);
    std::ifstream in(path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<int> v; v.erase(std::remove(v.begin(), v.end(), 0), v.end());
    vb::door::rename(path, path + ".old");
    FILE* f = std::fopen(path.c_str(), "rb");
}
bool remove() const;
void StagingFolder::rename(const std::string& to) {}
C
  cat >"$t/src/platform/vb/door.cpp" <<'C'
int openFile(const std::string& path, int flags) { return ::openat(AT_FDCWD, path.c_str(), flags | O_NOFOLLOW); }
void removeFile(const std::string& path) { ::unlinkat(AT_FDCWD, path.c_str(), 0); }
C
  cat >"$t/src/platform/print/render.cpp" <<'C'
void configurePrinter(QPrinter& printer, const std::string& work) {
    // outside the door: the printer writes the work file made for it
    printer.setOutputFileName(QString::fromStdString(work));
}
C
  cat >"$t/docs/writes.md" <<'M'
# Writes outside the door

<!-- writes src/platform/print/render.cpp -->
- `src/platform/print/render.cpp`: the printer's work file.
M
}

add() { printf 's/^(void Store.*)$/\\1\\n    %s/' "$1"; }

# name | file | sed edit, or write:<text> | expected (pass, or a line the failure shows)
cases=(
  "the tree as it is|||pass"
  "an output stream in a store|src/job/koji_store.cpp|$(add 'std::ofstream out(path, std::ios::binary);')|src/job/koji_store.cpp:4: std::ofstream writes by a path outside the door"
  "an output stream without its namespace|src/job/koji_store.cpp|$(add 'ofstream out(path);')|src/job/koji_store.cpp:4: ofstream o"
  "a file stream|src/job/koji_store.cpp|$(add 'std::fstream io(path);')|src/job/koji_store.cpp:4: std::fstream"
  "a removal by the standard library|src/job/koji_store.cpp|$(add 'std::filesystem::remove(path);')|src/job/koji_store.cpp:4: std::filesystem::remove("
  "a tree removed through fs|src/job/koji_store.cpp|$(add 'fs::remove_all(path, ec);')|src/job/koji_store.cpp:4: fs::remove_all("
  "a rename by the standard library|src/job/koji_store.cpp|$(add 'std::filesystem::rename(path, path + \".old\");')|src/job/koji_store.cpp:4: std::filesystem::rename("
  "a copy by the standard library|src/job/koji_store.cpp|$(add 'fs::copy_file(path, path + \"2\");')|src/job/koji_store.cpp:4: fs::copy_file("
  "a link made|src/job/koji_store.cpp|$(add 'fs::create_symlink(path, path + \"2\");')|src/job/koji_store.cpp:4: fs::create_symlink("
  "a hard link made|src/job/koji_store.cpp|$(add 'fs::create_hard_link(path, path + \"2\");')|src/job/koji_store.cpp:4: fs::create_hard_link("
  "a folder made by the standard library|src/job/koji_store.cpp|$(add 'fs::create_directories(path);')|src/job/koji_store.cpp:4: fs::create_directories("
  "std::remove of a file|src/job/koji_store.cpp|$(add 'std::remove(path.c_str());')|src/job/koji_store.cpp:4: std::remove("
  "the runtime's rename|src/job/koji_store.cpp|$(add 'std::rename(a.c_str(), b.c_str());')|src/job/koji_store.cpp:4: std::rename("
  "the system's unlink|src/job/koji_store.cpp|$(add '::unlink(path.c_str());')|src/job/koji_store.cpp:4: ::unlink("
  "the system's unlink unqualified|src/job/koji_store.cpp|$(add 'unlink(path.c_str());')|src/job/koji_store.cpp:4: unlink("
  "the system's rename|src/job/koji_store.cpp|$(add '::rename(a.c_str(), b.c_str());')|src/job/koji_store.cpp:4: ::rename("
  "the system's mkdir|src/job/koji_store.cpp|$(add '::mkdir(path.c_str(), 0777);')|src/job/koji_store.cpp:4: ::mkdir("
  "a temporary file by mkstemp|src/job/koji_store.cpp|$(add '::mkstemp(temp.data());')|src/job/koji_store.cpp:4: ::mkstemp("
  "an open that creates|src/job/koji_store.cpp|$(add 'const int w = ::open(path.c_str(), O_CREAT, 0644);')|src/job/koji_store.cpp:4: open with a flag that writes"
  "an open that writes over lines|src/job/koji_store.cpp|$(add 'const int w = open(path.c_str(),\\n        O_RDWR);')|src/job/koji_store.cpp:4: open with a flag that writes"
  "an openat that writes|src/job/koji_store.cpp|$(add 'const int w = ::openat(dir, name, O_APPEND);')|src/job/koji_store.cpp:4: open with a flag that writes"
  "creat|src/job/koji_store.cpp|$(add '::creat(path.c_str(), 0644);')|src/job/koji_store.cpp:4: ::creat("
  "fopen for writing|src/job/koji_store.cpp|$(add 'FILE* w = std::fopen(path.c_str(), \"wb\");')|src/job/koji_store.cpp:4: fopen for writing"
  "fopen for appending|src/job/koji_store.cpp|$(add 'FILE* w = fopen(path.c_str(), \"a\");')|src/job/koji_store.cpp:4: fopen for writing"
  "a QFile opened for writing|src/job/koji_store.cpp|$(add 'QFile f(q); f.open(QIODevice::WriteOnly);')|src/job/koji_store.cpp:4: QIODevice::WriteOnly"
  "a QSaveFile|src/job/koji_store.cpp|$(add 'QSaveFile f(q);')|src/job/koji_store.cpp:4: QSaveFile"
  "a QFile removed|src/job/koji_store.cpp|$(add 'QFile::remove(q);')|src/job/koji_store.cpp:4: QFile::remove("
  "a QDir removed whole|src/job/koji_store.cpp|$(add 'QDir(q).removeRecursively();')|src/job/koji_store.cpp:4: .removeRecursively("
  "a PDF writer on a file name|src/job/koji_store.cpp|$(add 'QPdfWriter writer(q);')|src/job/koji_store.cpp:4: QPdfWriter on a file name"
  "a PDF writer on a device|src/job/koji_store.cpp|$(add 'QPdfWriter writer(\&buffer);')|pass"
  "a database opened by name|src/job/koji_store.cpp|$(add 'sqlite3_open_v2(path.c_str(), \&db, flags, nullptr);')|src/job/koji_store.cpp:4: sqlite3_open_v2("
  "a workbook made by name|src/job/koji_store.cpp|$(add 'lxw().workbook_new_opt(path.c_str(), \&o);')|src/job/koji_store.cpp:4: workbook_new_opt("
  "a marked place in a file the page does not list|src/job/koji_store.cpp|$(add 'std::ofstream out(path); \/\/ outside the door: a report')|src/job/koji_store.cpp: a place marked outside the door in a file docs/writes.md does not list"
  "the marker on a line of its own above|src/platform/print/render.cpp|s/^(void configurePrinter.*)$/\\1\\n    \\/\\/ outside the door: the report\\n    std::ofstream report(work);/|pass"
  "a second place in a listed file without its marker|src/platform/print/render.cpp|s/^(void configurePrinter.*)$/\\1\\n    std::ofstream report(work);/|src/platform/print/render.cpp:2: std::ofstream"
  "the marked place taken away|src/platform/print/render.cpp|write:void configurePrinter(QPrinter\& printer);|src/platform/print/render.cpp: docs/writes.md lists a file without a place marked outside the door"
  "anything in the door itself|src/platform/vb/door.cpp|s/^(void removeFile.*)$/\\1\\nvoid gone(const std::string\& p) { std::filesystem::remove(p); ::rename(p.c_str(), \"x\"); }/|pass"
)

failed=0
run_edit_cases check_writes.sh
exit $failed
