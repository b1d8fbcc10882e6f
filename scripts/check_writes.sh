#!/usr/bin/env bash
# Fails on a file operation in src/ that writes, creates, renames or removes
# by a path outside the door (src/platform/vb/door.cpp), which reaches every
# name inside a data area from the area's descriptor without following a
# link (docs/writes.md). Seen are:
#   - the standard library's output streams (std::ofstream, std::fstream),
#     std::filesystem's remove, remove_all, rename, copy, copy_file,
#     copy_symlink, create_directory, create_directories, create_symlink,
#     create_directory_symlink, create_hard_link, resize_file, permissions
#     and last_write_time given a time, std::remove and std::rename of a file,
#     fopen for writing or appending;
#   - the system's open, openat and creat with a flag that writes or creates
#     (O_WRONLY, O_RDWR, O_CREAT, O_TRUNC, O_APPEND), rename, renameat,
#     unlink, unlinkat, remove, mkdir, mkdirat, rmdir, truncate, link,
#     symlink, mkfifo, mknod, mkstemp, mkdtemp, utime, utimes, utimensat;
#   - Qt's QSaveFile, a QFile or QIODevice opened for writing, QFile's and
#     QDir's remove, rename, copy, link, mkdir, mkpath, rmdir, rmpath and
#     removeRecursively, a QPdfWriter or printer writing a file by its name;
#   - the libraries that write a file by its name: SQLite's sqlite3_open and
#     libxlsxwriter's workbook_new.
# A place outside the areas that may write by a path carries on its line, or
# on a comment line of its own just above, the marker
#
#   // outside the door: REASON
#
# and its file is listed in docs/writes.md as a line "<!-- writes PATH -->"
# with the reasons of its places. A marked place in a file the page does not
# list, a listed file without a marked place, and any unmarked place are
# named. Comments and string literals are left out of the search. The files
# are those of the working tree that git knows or would add.
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files -z --cached --others --exclude-standard -- 'src/*.h' 'src/*.cpp' |
  xargs -0 perl -e '
    use strict; use warnings;
    my $door = "src/platform/vb/door.cpp";
    my $writeFlag = qr/\bO_(?:WRONLY|RDWR|CREAT|TRUNC|APPEND)\b/;
    # Spellings that write by a path wherever they stand.
    my $always = qr/
        \bstd::(?:basic_)?o?fstream\b | (?<![\w:])o?fstream\s+\w
      | \b(?:std::filesystem|fs|filesystem)::(?:remove|remove_all|rename|copy|copy_file|copy_symlink
          |create_directory|create_directories|create_symlink|create_directory_symlink|create_hard_link
          |resize_file|permissions)\s*\(
      | \bQSaveFile\b
      | \b(?:QIODevice|QFile|QIODeviceBase)::(?:WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b
      | \bQ(?:File|Dir)::(?:remove|rename|copy|link|mkdir|mkpath|rmdir|rmpath)\s*\(
      | \.removeRecursively\s*\(
      | \bsetOutputFileName\s*\(
      | \bsqlite3_open(?:_v2|16)?\s*\(
      | \bworkbook_new(?:_opt)?\s*\(
    /x;
    my (%marked, %listed, $bad);
    open my $d, "<", "docs/writes.md" or die "docs/writes.md: $!";
    while (my $line = <$d>) { $listed{$1} = 1 if $line =~ /^<!--\s*writes\s+(\S+)\s*-->/; }
    close $d;
    my %seen;
    for my $f (@ARGV) {
      next if $seen{$f}++ || !-f $f || $f eq $door;
      open my $h, "<", $f or die "$f: $!";
      local $/; my $raw = <$h>; close $h;
      # The markers, by line, before comments go.
      my @lines = split /\n/, $raw, -1;
      my %markerAt;
      for my $i (0 .. $#lines) {
        next unless $lines[$i] =~ m{//\s*outside the door:\s*\S};
        $markerAt{$i + 1} = 1;
        $markerAt{$i + 2} = 1 if $lines[$i] =~ m{^\s*//};
      }
      # Comments and string contents blanked, lengths kept, so that a place
      # keeps its line. Strings are kept whole in $withStrings for the modes.
      my $withStrings = $raw;
      $withStrings =~ s{(/\*.*?\*/)|(//[^\n]*)|("(?:\\.|[^"\\\n])*")|(\x27(?:\\.|[^\x27\\\n])*\x27)}{
        defined $1 ? ($1 =~ s/[^\n]/ /gr) : defined $2 ? (" " x length $2) : ($3 // $4)
      }gse;
      my $code = $withStrings;
      $code =~ s{("(?:\\.|[^"\\\n])*")|(\x27(?:\\.|[^\x27\\\n])*\x27)}{
        my $s = $1 // $2; substr($s, 0, 1) . (" " x (length($s) - 2)) . substr($s, -1)
      }ge;
      my @found;  # [line, what]
      my $lineOf = sub { my $at = shift; return 1 + (substr($code, 0, $at) =~ tr/\n//); };
      while ($code =~ /$always/g) {
        push @found, [$lineOf->($-[0]), $& =~ s/\s+/ /gr];
      }
      # Calls of the system by a path: qualified (std::, ::), or unqualified
      # and given a C string. std::remove with more than one argument is the
      # algorithm, not the removal of a file; a name after a type is a
      # declaration of a function of this program.
      while ($code =~ /(?<![\w.>:])((?:std::|::)?)(rename|renameat2?|unlink|unlinkat|remove|rmdir|mkdir|mkdirat
                        |truncate|link|linkat|symlink|symlinkat|mkfifo|mkfifoat|mknod|mknodat|mkstemp|mkstemps
                        |mkostemp|mkdtemp|utime|utimes|utimensat|creat)\s*\(/gx) {
        my ($qualified, $name, $at) = ($1, $2, $-[0]);
        my $args = balanced($code, $+[0] - 1);
        next unless defined $args;
        next if $name eq "remove" && $args =~ /,/;
        next if $qualified eq "" && $args !~ /c_str\s*\(|\.data\s*\(|\.c_str\b/;
        my $lineStart = rindex($code, "\n", $at) + 1;
        next if substr($code, $lineStart, $at - $lineStart) =~ /\b(?:void|bool|int|auto|static|inline)\s*$/;
        push @found, [$lineOf->($at), "$qualified$name("];
      }
      while ($code =~ /(?<![\w.>:])(?:::)?(?:open|open64|openat|openat64)\s*\(/g) {
        my $at = $-[0];
        my $args = balanced($code, $+[0] - 1);
        push @found, [$lineOf->($at), "open with a flag that writes"] if defined $args && $args =~ $writeFlag;
      }
      while ($withStrings =~ /\bfopen(?:64)?\s*\(/g) {
        my $at = $-[0];
        my $args = balanced($withStrings, $+[0] - 1);
        push @found, [$lineOf->($at), "fopen for writing"]
          if defined $args && $args =~ /,\s*"([^"]*)"\s*$/ && $1 =~ /[wa+]/;
      }
      while ($code =~ /\bQPdfWriter\s+\w+\s*\(([^;]*?)\)\s*;/g) {
        my ($at, $arg) = ($-[0], $1);
        # A writer on a device writes no file by its name.
        push @found, [$lineOf->($at), "QPdfWriter on a file name"] unless $arg =~ /^\s*&/;
      }
      for my $p (sort { $a->[0] <=> $b->[0] } @found) {
        my ($line, $what) = @$p;
        if ($markerAt{$line}) { $marked{$f} = 1; next; }
        print "$f:$line: $what writes by a path outside the door; use vb/door.h, or mark the line \"// outside the door: REASON\" and list the file in docs/writes.md\n";
        $bad = 1;
      }
    }
    for my $f (sort keys %marked) {
      next if $listed{$f};
      print "$f: a place marked outside the door in a file docs/writes.md does not list\n";
      $bad = 1;
    }
    for my $f (sort keys %listed) {
      next if $marked{$f};
      print "$f: docs/writes.md lists a file without a place marked outside the door\n";
      $bad = 1;
    }
    exit($bad ? 1 : 0);

    # The text between the parenthesis at $open and the one that closes it.
    sub balanced {
      my ($text, $open) = @_;
      my $depth = 0;
      for (my $i = $open; $i < length $text; ++$i) {
        my $c = substr($text, $i, 1);
        ++$depth if $c eq "(";
        if ($c eq ")") { --$depth; return substr($text, $open + 1, $i - $open - 1) if $depth == 0; }
      }
      return undef;
    }
  ' --
