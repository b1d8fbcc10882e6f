#!/usr/bin/env bash
# Fails when an object of the program other than the door's calls a function
# that can write a file by its name (open it for writing, create, rename,
# remove, link or truncate it, or change its mode, owner, times or extended
# attributes), or one that starts another process, whose file calls no door
# of this program sees.
#
#   scripts/check_writes.sh [BUILD_DIR]      (default: build; after the build)
#
# It reads the built objects, not the source: the undefined symbols (nm -u)
# of every object of the libraries built from src/ (BUILD_DIR/lib*.a, whose
# members are named by their paths) and of the programs (BUILD_DIR/app/),
# that is, every function an object calls or takes the address of. Flags or
# a mode in a variable, a numeric open mode, an alias of a namespace or of a
# function, another name given by an asm label: each still ends in the
# symbol of the function called. Each object is named by the source file it
# was compiled from (code of a header's inline function is in the object of
# the file that uses it).
#
# A call counts whatever its arguments, so a function that reads or writes as
# its arguments say (open, fopen, a file stream's open, QFile::open) counts
# as a write. The names, as the check reports them:
#   - the C library and the system: open, openat, creat, fopen,
#     freopen, tmpfile, rename, renameat, renameat2, unlink, unlinkat,
#     remove, mkdir, mkdirat, rmdir, link, linkat, symlink, symlinkat,
#     truncate, chmod, lchmod, fchmodat, chown, lchown, fchownat, mkfifo,
#     mkfifoat, mknod, mknodat, mkstemp, mkostemp, mkstemps, mkostemps,
#     mkdtemp, utime, utimes, lutimes, futimesat, utimensat,
#     open_by_handle_at, posix_spawn_file_actions_addopen, setxattr,
#     lsetxattr, removexattr, lremovexattr, bind (a socket made by its name)
#     (their 64-bit and fortified spellings, open64 or __open_2, under the
#     plain name); and what no symbol can show the target of: a function
#     looked up by its name at run time (dlsym, dlvsym) and a system call by
#     its number (syscall);
#   - the starts of another process (what it does with files is its own):
#     system, popen, posix_spawn, posix_spawnp, execl, execle, execlp,
#     execv, execve, execvp, execvpe, fexecve, execveat, fork, vfork, clone,
#     _Fork, daemon, forkpty, wordexp (their inner spellings, __fork or
#     __clone, under the plain name); Qt's QProcess::QProcess (a process
#     object made: it starts through any QIODevice's open as well),
#     QProcess::start, QProcess::startCommand, QProcess::startDetached,
#     QProcess::execute, QDesktopServices::openUrl (a document, a folder
#     or a page handed to the desktop's program) and setOpenExternalLinks of
#     QTextBrowser, QLabel and QGraphicsTextItem (a link clicked there is
#     handed to the desktop by Qt itself);
#   - the C++ library: a file stream or file buffer opened by a name, for
#     input as well (std::basic_filebuf::open: a file stream's constructor
#     or open with a name, or the buffer's open); std::filesystem's remove,
#     remove_all, rename, copy, copy_file, copy_symlink, create_directory,
#     create_directories, create_directory_symlink, create_hard_link,
#     create_symlink, resize_file, permissions, and last_write_time given a
#     time;
#   - Qt: QFile given a name (QFile::QFile: its constructor with a name or
#     setFileName; the file can then be opened through any QIODevice) and
#     QFile::open with a mode; QFile's remove, rename, copy, link, resize,
#     setPermissions, moveToTrash; QFileDevice's setPermissions, resize,
#     setFileTime; QDir's remove, rename, mkdir, mkpath, rmdir, rmpath,
#     removeRecursively; QFileSystemModel's mkdir, remove, rmdir;
#     QSaveFile, QTemporaryFile, QTemporaryDir, QLockFile, QSettings (any
#     use); QPdfWriter, QImageWriter and QTextDocumentWriter given a file
#     name; QImage::save, QPixmap::save and QPicture::save to a file name;
#     QPrinter::setOutputFileName, QProcess::setStandardOutputFile and
#     setStandardErrorFile; QLocalServer::listen and removeServer (a socket
#     made or removed by its name);
#   - the libraries: SQLite's sqlite3_open, sqlite3_open16, sqlite3_open_v2;
#     libxlsxwriter's workbook_new, workbook_new_opt; mdbtools' mdb_open;
#     liblhasa's lha_reader_extract (a member written at a name, its
#     folders made, its mode and times set).
# Calls on a descriptor (write, ftruncate, fchmod on a file the door opened)
# and what a library does inside itself are not calls of the object.
#
# The door's own object (src/platform/vb/door.cpp) may call the writing
# functions; nothing may start another process but where docs/writes.md
# says why. Another source file may call the names that docs/writes.md lists
# for it, on a line of its own beside the reasons:
#
#   <!-- writes src/platform/print/render.cpp QPrinter::setOutputFileName -->
#
# and only those: a name listed for a file whose object does not call it, and
# a listed file no object is compiled from, are named too.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shopt -s nullglob
archives=("$dir"/lib*.a)
if [ ${#archives[@]} -eq 0 ]; then
  echo "check_writes: no libraries in $dir (build first)"
  exit 1
fi
apps=()
[ -d "$dir/app" ] && mapfile -t apps < <(find "$dir/app" -path '*/CMakeFiles/*.dir/*' -name '*.o' | sort)
# The objects, one a line (paths relative to the build, as the thin archives
# name their members), then "--", then nm's lines of their undefined symbols.
{
  cd "$dir"
  for a in "${archives[@]#"$dir"/}"; do ar t "$a"; done
  printf '%s\n' "${apps[@]#"$dir"/}" --
  nm -A -u -C -- "${archives[@]#"$dir"/}" "${apps[@]#"$dir"/}"
} | BUILD=$dir perl -e '
  use strict; use warnings;
  my $door = "src/platform/vb/door.cpp";
  my $build = $ENV{BUILD};

  # Spellings of one function under the name the check reports.
  my %spelling = (
    open64 => "open", __open_2 => "open", __open64_2 => "open", openat64 => "openat", __openat_2 => "openat",
    __openat64_2 => "openat", creat64 => "creat", fopen64 => "fopen", freopen64 => "freopen", tmpfile64 => "tmpfile",
    truncate64 => "truncate", mkstemp64 => "mkstemp", mkostemp64 => "mkostemp", mkstemps64 => "mkstemps",
    mkostemps64 => "mkostemps", __fork => "fork", __libc_fork => "fork", __vfork => "vfork", __clone => "clone");
  my %cName = map { $_ => 1 } qw(
    open openat creat fopen freopen tmpfile rename renameat renameat2 unlink unlinkat remove mkdir mkdirat
    rmdir link linkat symlink symlinkat truncate chmod lchmod fchmodat chown lchown fchownat mkfifo mkfifoat mknod
    mknodat mkstemp mkostemp mkstemps mkostemps mkdtemp utime utimes lutimes futimesat utimensat open_by_handle_at
    posix_spawn_file_actions_addopen setxattr lsetxattr removexattr lremovexattr bind dlsym dlvsym syscall
    sqlite3_open sqlite3_open16 sqlite3_open_v2 workbook_new workbook_new_opt mdb_open lha_reader_extract);
  # The starts of another process: not even the door object may call them
  # unless docs/writes.md lists them for it.
  my %start = map { $_ => 1 } qw(
    system popen posix_spawn posix_spawnp execl execle execlp execv execve execvp execvpe fexecve execveat fork vfork
    clone _Fork daemon forkpty wordexp QProcess::QProcess QProcess::start QProcess::startCommand
    QProcess::startDetached QProcess::execute QDesktopServices::openUrl QTextBrowser::setOpenExternalLinks
    QLabel::setOpenExternalLinks QGraphicsTextItem::setOpenExternalLinks);
  my $fsWrite = qr/remove|remove_all|rename|copy|copy_file|copy_symlink|create_directory|create_directories
                  |create_directory_symlink|create_hard_link|create_symlink|resize_file|permissions/x;
  my $qtWrite = qr/remove|rename|copy|link|resize|setPermissions|moveToTrash|setFileTime|mkdir|mkpath|rmdir|rmpath
                  |removeRecursively/x;

  # The name of the writing function a demangled symbol is, or undef.
  sub writeName {
    my $s = shift;
    1 while $s =~ s/<[^<>]*>//g;                      # template arguments
    $s =~ s/\b(?:__cxx11|__1|__fs|_V2):://g;          # inline namespaces
    $s =~ s/\[abi:\w+\]//g;
    my $c = $spelling{$s} // $s;
    return $c if $cName{$c} || $start{$c};
    return "std::basic_filebuf::open"
      if $s =~ /^std::(?:basic_filebuf|__basic_file)::open\(/
      || $s =~ /^std::basic_[io]?fstream::(?:open|basic_[io]?fstream)\(.*_Ios_Openmode/;
    return "std::filesystem::$1" if $s =~ /^std::filesystem::($fsWrite)\(/;
    return "std::filesystem::last_write_time" if $s =~ /^std::filesystem::last_write_time\(.*time_point/;
    return "QFile::open" if $s =~ /^QFile::open\(QFlags/;
    return "QFile::QFile" if $s =~ /^QFile::(?:QFile\(QString|setFileName\()/;
    return "$1::$2" if $s =~ /^(QFile|QFileDevice|QDir|QFileSystemModel)::($qtWrite)\(/;
    return $1 if $s =~ /^(QSaveFile|QTemporaryFile|QTemporaryDir|QLockFile|QSettings)::/;
    return "$1::$1" if $s =~ /^(QPdfWriter|QImageWriter|QTextDocumentWriter)::\1\(QString/;
    return "$1::setFileName" if $s =~ /^(QImageWriter|QTextDocumentWriter)::setFileName\(/;
    return "$1::save" if $s =~ /^(QImage|QPixmap|QPicture)::save\(QString/;
    return $1 if $s =~ /^(QPrinter::setOutputFileName|QProcess::setStandard(?:Output|Error)File)\(/;
    return "QProcess::$1" if $s =~ /^QProcess::(start|startCommand|startDetached|execute|QProcess)\(/;
    return "QDesktopServices::openUrl" if $s =~ /^QDesktopServices::openUrl\(/;
    return "$1::setOpenExternalLinks" if $s =~ /^(QTextBrowser|QLabel|QGraphicsTextItem)::setOpenExternalLinks\(/;
    return "QLocalServer::$1" if $s =~ /^QLocalServer::(listen|removeServer)\(/;
    return undef;
  }

  # The source file an object was compiled from (paths relative to the
  # build): CMake puts DIR/CMakeFiles/TARGET.dir/PATH.o for the source
  # DIR/PATH; a generated source stays in the build.
  sub sourceOf {
    my $o = shift;
    return $o unless $o =~ m{^(.*?)CMakeFiles/[^/]+\.dir/(.+)\.o$};
    my $source = "$1$2";
    return -f $source ? $source : "$build/$source";
  }

  my (%objectOf, %calls);   # source => 1; source => name => [symbols]
  while (my $o = <STDIN>) {
    chomp $o;
    last if $o eq "--";
    $objectOf{sourceOf($o)} = 1 if $o ne "";
  }
  while (<STDIN>) {
    chomp;
    next unless /^(?:[^:]+\.a:)?([^:]+\.o):\s+[Uwv] (.+)$/;
    my ($object, $symbol) = ($1, $2);
    my $name = writeName($symbol) // next;
    my $source = sourceOf($object);
    push @{$calls{$source}{$name}}, $symbol unless grep { $_ eq $symbol } @{$calls{$source}{$name} // []};
  }

  my (%allowed, $bad, $outside);
  open my $d, "<", "docs/writes.md" or die "docs/writes.md: $!";
  while (my $line = <$d>) {
    next unless $line =~ /^<!--\s*writes\s+(\S+)((?:\s+(?!-->)\S+)*)\s*-->/;
    my ($file, @names) = ($1, split " ", $2);
    if (!@names) { print "docs/writes.md lists $file without the names it may call\n"; $bad = 1; }
    $allowed{$file}{$_} = 1 for @names;
  }
  close $d;

  for my $source (sort keys %calls) {
    for my $name (sort keys %{$calls{$source}}) {
      next if $allowed{$source}{$name} || ($source eq $door && !$start{$name});
      print "$source: calls $name outside the door [", join("; ", @{$calls{$source}{$name}}), "]\n";
      $bad = $outside = 1;
    }
  }
  for my $file (sort keys %allowed) {
    if (!$objectOf{$file}) {
      print "docs/writes.md lists $file, which no object of $build is compiled from\n";
      $bad = 1;
      next;
    }
    for my $name (sort keys %{$allowed{$file}}) {
      next if $calls{$file}{$name};
      print "docs/writes.md allows $name in $file, whose object does not call it\n";
      $bad = 1;
    }
  }
  print "Go through the door (vb/door.h), or list the name for its file in docs/writes.md with the reason",
    " (a process is started only where the page says why).\n"
    if $outside;
  exit 1 if $bad;
  printf "check_writes: no object of %s (%d files) calls a writing function outside the door, or starts a process, where docs/writes.md does not list it\n",
    $build, scalar(keys %objectOf);
'
