#!/usr/bin/env bash
# Fails when a figure is cut from a binary double or float outside the places
# the docs allow. A cut is a call of the runtime's conversions that drop
# digits (vb::Int, Fix, CInt, CLng, CByte, IntDiv, Mod), of the standard
# library's rounding functions (std::floor, ceil, trunc, round, lround,
# llround, rint, lrint, llrint, nearbyint) or of the shared rounding helpers
# of src/shell/rounding.h, which take doubles. Everything stored, shown or
# printed is cut on exact figures through dec::cut (platform/decimal/cut.h)
# instead; the few places where a binary figure may still be cut are listed,
# each with its reason, in docs/cuts.md as lines
#
#   <!-- cuts PATH: N -->
#
# (PATH a file or a folder of src/ ending in "/", N the number of cuts the
# code of that file makes, or "*" for a folder whose every cut is allowed).
# A file that cuts more or fewer times than its line says, and a cut in a
# file without a line, are named. Comments and string literals are left out.
# The files are those of the working tree that git knows or would add.
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files -z --cached --others --exclude-standard -- 'src/*.h' 'src/*.cpp' |
  xargs -0 perl -e '
    use strict; use warnings;
    my $cut = qr/
        \bvb::(?:Int|Fix|CInt|CLng|CByte|IntDiv|Mod)\s*\(
      | \bstd::(?:floor|ceil|trunc|round|lround|llround|rint|lrint|llrint|nearbyint)\s*\(
      | (?<![\w:])(?:shell::)?(?:TruncTo4Digits|RoundUpTo100Or500|TruncByMode|TruncAmountByMode
          |RoundAmountBySetting|RoundUpDigits|RoundDownDigits|RoundHalfDigits)\s*\(
    /x;
    my (%count, %seen);
    for my $f (@ARGV) {
      next if $seen{$f}++ || !-f $f;
      open my $h, "<", $f or die "$f: $!";
      local $/; my $t = <$h>; close $h;
      $t =~ s{/\*.*?\*/}{ }gs;
      $t =~ s{"(?:\\.|[^"\\\n])*"}{""}g;
      $t =~ s{\x27(?:\\.|[^\x27\\\n])*\x27}{\x27\x27}g;
      $t =~ s{//[^\n]*}{}g;
      my $n = () = $t =~ /$cut/g;
      $count{$f} = $n if $n;
    }
    my (%file, %folder, $bad);
    open my $d, "<", "docs/cuts.md" or die "docs/cuts.md: $!";
    while (my $line = <$d>) {
      next unless $line =~ /^<!--\s*cuts\s+(\S+):\s*(\S+)\s*-->/;
      my ($p, $n) = ($1, $2);
      if ($p =~ m{/$}) { $folder{$p} = 1; next; }
      $file{$p} = $n;
    }
    close $d;
    if ($ENV{CHECK_CUTS_LIST}) {
      for my $f (sort keys %count) { print "$f: $count{$f}\n"; }
      exit 0;
    }
    FILE: for my $f (sort keys %count) {
      for my $p (keys %folder) { next FILE if index($f, $p) == 0; }
      my $n = $count{$f};
      if (!exists $file{$f}) {
        print "$f: $n cut(s) of a binary figure; cut exact figures with dec::cut, or list the file in docs/cuts.md with the reason\n";
        $bad = 1;
      } elsif ($file{$f} != $n) {
        print "$f: $n cut(s) of a binary figure, docs/cuts.md allows $file{$f}\n";
        $bad = 1;
      }
    }
    for my $f (sort keys %file) {
      next if $count{$f};
      print "$f: docs/cuts.md allows cuts in a file that makes none\n";
      $bad = 1;
    }
    exit($bad ? 1 : 0);
  ' --
