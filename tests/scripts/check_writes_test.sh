#!/usr/bin/env bash
# The check of writes outside the door on a small build of its own. Its
# objects are compiled from the snippets of tests/scripts/write_calls by the
# build itself, with the program's compiler and flags (the argument: their
# paths, separated by ";"); each is put into a fake build as the object of a
# source file, in a library's thin archive (src/...) or in a program's folder
# (app/...), with a file at that path (the check names an object by the
# source it was compiled from). The tree: a store that reads and calls the
# door, the door itself, and a printer that docs/writes.md allows to write
# its work file by name. Each case adds or replaces objects, or edits the
# page, and expects the check to pass, or to fail naming each thing it lists.
# (Each case starts few processes: the test runs on busy machines.)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script="$here/../../scripts/check_writes.sh"
source "$here/expect_case.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

declare -A object
IFS=';' read -r -a built <<<"${1:?usage: check_writes_test.sh OBJECT\;OBJECT...}"
for o in "${built[@]}"; do
  name=${o##*/}
  object[${name%.cpp.o}]=$o
done

# The objects of the tree being made (their paths in its build, for its
# library's thin archive).
declare -A inLibrary
# The snippet's object as the object of PATH in TREE's build, a file at PATH.
place() {
  local t=$1 snippet=$2 path=$3 o dir
  o=${object[$snippet]:?no object of the snippet $snippet}
  case $path in
    app/*) dir=${path%/*}; dir="build/$dir/CMakeFiles/${dir##*/}.dir" ;;
    *) dir="build/CMakeFiles/fake.dir/${path%/*}"; inLibrary["${dir#build/}/${path##*/}.o"]=1 ;;
  esac
  mkdir -p "$t/${path%/*}" "$t/$dir"
  : >"$t/$path"
  cp "$o" "$t/$dir/${path##*/}.o"
}

# The tree every case starts from, made once.
base="$scratch/base"
mkdir -p "$base/scripts" "$base/docs" "$base/build"
cp "$script" "$base/scripts/"
place "$base" reads src/job/koji_store.cpp
place "$base" door src/platform/vb/door.cpp
place "$base" printer_work_file src/platform/print/render.cpp
printf '%s\n' "# Writes outside the door" "" \
  "<!-- writes src/platform/print/render.cpp QPrinter::setOutputFileName -->" \
  "- \`src/platform/print/render.cpp\`: the printer's work file." >"$base/docs/writes.md"
baseLibrary=("${!inLibrary[@]}")

make_tree() {
  cp -r "$base" "$1"
  inLibrary=()
  local o
  for o in "${baseLibrary[@]}"; do inLibrary[$o]=1; done
}

# The lines naming each of NAMES as called by FILE outside the door, joined
# by "+".
calls() {
  local file=$1 name lines=()
  shift
  for name; do lines+=("$file: calls $name outside the door"); done
  (IFS=+; echo "${lines[*]}")
}

k=src/job/koji_store.cpp
r=src/platform/print/render.cpp
# name | snippet@path ... (added, or put in place of the tree's) | sed edit of
# docs/writes.md | expected: pass, or the lines the failure shows, joined by "+"
cases=(
  "a store that reads and calls the door, the door, a listed printer|||pass"
  "write flags in a variable, an unqualified renameat|renameat_flags_in_variable@$k||$(calls $k openat renameat)"
  "std::fopen with its mode in a variable|fopen_mode_in_variable@$k||$(calls $k fopen)"
  "a numeric QIODevice::OpenMode|numeric_open_mode@$k||$(calls $k QFile::open)"
  "a PDF written by its name|pdf_by_name@$k||$(calls $k QPdfWriter::QPdfWriter)"
  "a removal by the full path|removal_by_full_path@$k||$(calls $k remove)"
  "a tree removed by std::filesystem::remove_all|remove_all@$k||$(calls $k std::filesystem::remove_all)"
  "a folder made and a tree removed by QDir|qdir_write@$k||$(calls $k QDir::mkpath QDir::removeRecursively)"
  "last_write_time given a time|last_write_time_set@$k||$(calls $k std::filesystem::last_write_time)"
  "unlink under another name (an asm label)|alias_asm_label@$k||$(calls $k unlink)"
  "a function looked up by its name|dlsym_lookup@$k||$(calls $k dlsym)"
  "a system call by its number|syscall_number@$k||$(calls $k syscall)"
  "a QFile given a name, opened through its QIODevice|qfile_through_device@$k||$(calls $k QFile::QFile)"
  "an input stream given a mode that truncates|input_stream_truncates@$k||$(calls $k std::basic_filebuf::open)"
  "opens built with the fortified headers|fortified_open@$k||$(calls $k open openat)"
  "calls built with 64-bit file offsets|large_file_open@$k||$(calls $k open openat creat truncate mkstemp mkostemp \
    mkstemps mkostemps fopen freopen tmpfile)"
  "opens built with both|large_file_fortified_open@$k||$(calls $k open openat)"
  "every function of the system|every_system_write@$k||$(calls $k open openat creat fopen freopen tmpfile rename \
    renameat renameat2 unlink unlinkat remove mkdir mkdirat rmdir link linkat symlink symlinkat truncate chmod lchmod \
    fchmodat chown lchown fchownat mkfifo mkfifoat mknod mknodat mkstemp mkostemp mkstemps mkostemps mkdtemp utime \
    utimes lutimes futimesat utimensat open_by_handle_at posix_spawn_file_actions_addopen setxattr lsetxattr \
    removexattr lremovexattr bind)"
  "every function of the C++ library|every_std_write@$k||$(calls $k std::filesystem::{remove,remove_all,rename,copy} \
    std::filesystem::{copy_file,copy_symlink,create_directory,create_directories,create_directory_symlink} \
    std::filesystem::{create_hard_link,create_symlink,resize_file,permissions,last_write_time} \
    std::basic_filebuf::open remove rename tmpfile)"
  "every function of Qt|every_qt_write@$k||$(calls $k QFile::{QFile,open,remove,rename,copy,link,resize} \
    QFile::{setPermissions,moveToTrash} QFileDevice::{setPermissions,resize,setFileTime} \
    QDir::{remove,rename,mkdir,mkpath,rmdir,rmpath,removeRecursively} QFileSystemModel::{mkdir,remove,rmdir} \
    QSaveFile QTemporaryFile QTemporaryDir QLockFile QSettings QPdfWriter::QPdfWriter \
    QImageWriter::{QImageWriter,setFileName} QTextDocumentWriter::{QTextDocumentWriter,setFileName} \
    QImage::save QPixmap::save QPicture::save QPrinter::setOutputFileName \
    QProcess::{setStandardOutputFile,setStandardErrorFile})"
  "every function of the libraries|every_library_write@$k||$(calls $k sqlite3_open sqlite3_open16 sqlite3_open_v2 \
    workbook_new workbook_new_opt mdb_open)"
  "a child made by fork, listed with its reason|forked_child@src/platform/db/child_run.cpp|\$a <!-- writes \
src/platform/db/child_run.cpp fork -->|pass"
  "a write in a program's main|removal_by_full_path@app/varnel/main.cpp||$(calls app/varnel/main.cpp remove)"
  "the door's calls in another file of its folder|door@src/platform/vb/door_tree.cpp||$(calls \
    src/platform/vb/door_tree.cpp openat renameat std::filesystem::remove_all)"
  "a listed name in a file it is not listed for|printer_work_file@$k||$(calls $k QPrinter::setOutputFileName)"
  "a listed file that starts another kind of write|printer_and_unlink@$r||$(calls $r unlink)"
  "that kind listed too|printer_and_unlink@$r|s/(QPrinter::setOutputFileName)/\\1 unlink/|pass"
  "the listed name left out of its line||s/ QPrinter::setOutputFileName//|docs/writes.md lists $r without the \
names it may call+$(calls $r QPrinter::setOutputFileName)"
  "a name listed that the object does not call||s/(QPrinter::setOutputFileName)/\\1 rename/|docs/writes.md allows \
rename in $r, whose object does not call it"
  "a listed file no object is compiled from||\$a <!-- writes src/job/gone.cpp unlink -->|docs/writes.md lists \
src/job/gone.cpp, which no object of build is compiled from"
)

# Another process, whose file calls no door of the program sees, started
# each way, and a library that writes a file at the name it is given: each
# in a file of its own (the door's own object among them), all in one tree
# (one run of the check), each named with what it calls.
starts=(
  "shell_command src/job/run_shell.cpp system"
  "pipe_from_command src/job/run_pipe.cpp popen"
  "spawned_program src/job/run_spawn.cpp posix_spawnp"
  "fork_and_exec src/job/run_fork_exec.cpp fork execvp"
  "forked_child src/job/run_in_child.cpp fork"
  "every_process_start src/job/run_every_way.cpp system popen posix_spawn posix_spawnp execl execle execlp execv \
execve execvp execvpe fexecve execveat fork vfork clone _Fork daemon forkpty wordexp"
  "qprocess_start src/job/run_qprocess.cpp QProcess::QProcess QProcess::start"
  "qprocess_detached src/job/run_detached.cpp QProcess::startDetached"
  "document_to_desktop src/job/show_document.cpp QDesktopServices::openUrl"
  "every_qt_process_start src/job/run_every_qt_way.cpp QProcess::QProcess QProcess::start QProcess::startCommand \
QProcess::startDetached QProcess::execute QDesktopServices::openUrl QTextBrowser::setOpenExternalLinks \
QLabel::setOpenExternalLinks QGraphicsTextItem::setOpenExternalLinks"
  "lha_member_extracted src/job/unpack_member.cpp lha_reader_extract"
  "shell_command src/platform/vb/door.cpp system"
)
placed=() shown=()
for s in "${starts[@]}"; do
  read -r snippet path names <<<"$s"
  placed+=("$snippet@$path")
  shown+=("$(calls "$path" $names)")
done
cases+=("each start of another process and a library's writer by name|${placed[*]}||$(IFS=+; echo "${shown[*]}")")

failed=0
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r name objects edit expected <<<"$c"
  n=$((n + 1))
  t="$scratch/$n"
  make_tree "$t"
  for p in $objects; do place "$t" "${p%@*}" "${p#*@}"; done
  [ -n "$edit" ] && sed -i -E "$edit" "$t/docs/writes.md"
  (cd "$t/build" && ar qcTS libfake.a "${!inLibrary[@]}")
  out=$(bash "$t/scripts/check_writes.sh" build 2>&1)
  rc=$?
  IFS=+ read -r -a lines <<<"$expected"
  for line in "${lines[@]}"; do
    # (expect_case says what went wrong; a line found in a failure needs no
    # process of its own.)
    [[ $line != pass && $rc -ne 0 && $out == *"$line"* ]] && continue
    if [ $rc -eq 0 ] && [ ${#lines[@]} -gt 1 ]; then expect_case "$name: $line" "$line" $rc "$out"; else expect_case "$name" "$line" $rc "$out"; fi
  done
done

# A build without libraries is no pass.
t="$scratch/none"
make_tree "$t"
out=$(bash "$t/scripts/check_writes.sh" build 2>&1)
expect_case "no libraries built" "check_writes: no libraries in build (build first)" $? "$out"

[ $failed -eq 0 ] && echo "check_writes_test: every case as expected"
exit $failed
