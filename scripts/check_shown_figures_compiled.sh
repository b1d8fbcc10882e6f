#!/usr/bin/env bash
# Fails when src/ reads a figure or a code back from the text a control
# shows. A number cell shows its figure rounded to its decimals and grouped
# by thousands ("5,000.000"), a number box its display pattern once it has
# lost the focus, a label the caption it was given; reading that text as a
# number gives another figure (the runtime's Val stops at the first comma:
# 5 for 5,000). A figure is taken from the cell's value (GridModel::getValue,
# single()) or the box's (ImNumber::value(), single()), a typed number from
# ImText::number(), a code from where the caption was written from.
# docs/figures.md gives the rule.
#
#   scripts/check_shown_figures_compiled.sh [BUILD_DIR]   (default: build; configured)
#
# It reads the compiler's view, not the text: clang-query (clang's AST
# matchers, scripts/lib/shown_figures.query) parses each source as the build
# compiles it (BUILD_DIR/compile_commands.json) and the check follows a
# shown text from where it is read to a parse:
#
#   - the shown texts: text(), caption(), getText(), editorText(), selText(),
#     displayText(), currentText(), toPlainText() and their kin called on a
#     widget, an item model or item, or a class of the window layer (ui::),
#     and data() of a model or index in its display role;
#   - what carries one: a variable, a parameter or a member given such a
#     text or what another one holds (initialized, assigned, appended, put
#     into a container, looped over), a function or lambda that returns it,
#     and an argument handed to a function of src/;
#   - the parsers: the runtime's Val, CDbl, CLng and their kin, the standard
#     library's stod, atof, strtod, sscanf, from_chars and their kin, a string
#     stream made of the text, the grid's parseGridNumber, the number
#     conversions (toDouble, toInt, ...) of QString, QByteArray, QVariant and
#     QLocale, and every function of src/ that parses a parameter of its own
#     (its call is named where it hands the shown text over).
#
# A place that parses a text which is no figure shown by a control (a
# database field's text, the words typed into a search box as they stand)
# carries the marker
#
#   // not shown: <the reason>
#
# at the end of its line, or alone on the line just above it. A marker this
# check finds no parse at is left to the text check (check_shown_figures.sh),
# which names a marker on a line that parses no shown text: the same marker
# serves both, and the text check takes a text box's text for a shown one
# where this check does not. CHECK_SHOWN_FIGURES_LIST=1 lists every marked
# line with its reason.
#
# The sources read are those of src/ that git knows or would add, in the
# build, that name a parser or a function of src/ that parses its parameter
# and read a control's text, or carry a marker (a source that names no
# parser cannot parse, and one that reads no control's text hands one on
# only through a function or a member another source parses, which that
# source's read names). Parameters past the fourth are not followed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
root=$PWD
query_tool=$(command -v clang-query-14 || command -v clang-query || true)
if [ -z "$query_tool" ]; then
  echo "check_shown_figures_compiled: clang-query is not installed (scripts/setup.sh installs clang-tools)" >&2
  exit 2
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check_shown_figures_compiled: $build/compile_commands.json is missing (configure the build first)" >&2
  exit 2
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The sources: git's files of src/ that the build compiles.
git ls-files -z --cached --others --exclude-standard -- 'src/*.cpp' 'src/*.h' >"$scratch/files"
perl -0 -ne 'print "$_\n" for grep { length } split /\0/' "$scratch/files" >"$scratch/all"

parsers='\b(?:Val|CDbl|CLng|CInt|CSng|CCur|CDec|sto(?:d|f|ld|i|l|ll|ul|ull)|ato(?:f|i|l|ll)|strto\w+|sscanf|from_chars|parseGridNumber|istringstream|stringstream|QTextStream)\b|\.\s*to(?:Double|Float|Int|UInt|Long|ULong|LongLong|ULongLong|Short|UShort)\s*\('
reads='\b(?:text|caption|getText|editorText|selText|displayText|currentText|toPlainText|placeholderText|itemText|windowTitle)\s*\(|\bDisplayRole\b|\bQModelIndex\b'

# The functions of src/ that parse a text parameter of their own, by name,
# found on the text of every source (a first sieve: which files to parse).
helpers=$(xargs -d '\n' perl -I"$root/scripts/lib" "$root/scripts/lib/parse_helpers.pl" <"$scratch/all")
calls="$parsers${helpers:+|\\b(?:$helpers)\\s*\\(}"

# The compiled sources that may parse a shown text, and the headers read as
# part of them.
perl -MJSON::PP -e '
  my $db = decode_json(do { local $/; open my $h, "<", $ARGV[0] or die; <$h> });
  my %in = map { $_->{file} => 1 } @$db;
  open my $l, "<", $ARGV[1] or die;
  while (my $f = <$l>) { chomp $f; print "$f\n" if $f =~ /\.cpp$/ && $in{"$ARGV[2]/$f"}; }
' "$build/compile_commands.json" "$scratch/all" "$root" >"$scratch/compiled"
: >"$scratch/parsed"
: >"$scratch/batch"
while IFS= read -r f; do
  if grep -qE 'not shown:' "$f" || { grep -qP "$calls" "$f" && grep -qP "$reads" "$f"; }; then
    echo "$root/$f" >>"$scratch/batch"
  fi
done <"$scratch/compiled"

sed "s|@SRC@|^$root/src/|" scripts/lib/shown_figures.query >"$scratch/query"
# One clang-query a source, as many at once as the machine has cores
# (CHECK_SHOWN_FIGURES_JOBS sets another number).
jobs=${CHECK_SHOWN_FIGURES_JOBS:-$(nproc 2>/dev/null || echo 2)}
# Runs the matchers on the sources listed in batch: each clang-query prints
# its matches (the bindings' first dump lines are kept) and a count for each
# matcher and source. A source clang cannot compile whole (clang 14 has no
# lambda capture of a structured binding) is still read; one that gives no
# count at all failed.
run_batch() {
  xargs -d '\n' -P "$jobs" -n 1 sh -c '
    out=$(mktemp -p "$0" run.XXXXXX)
    tool=$1 db=$2 query=$3
    shift 3
    "$tool" -p "$db" -f "$query" --extra-arg=-Wno-unknown-warning-option --extra-arg=-w "$@" 2>"$out.err" |
      grep -E "^(Match #|Binding for|[A-Z][A-Za-z]*(Decl|Expr|Stmt) 0x|[0-9]+ match(es)?\.$)" >"$out" || true
    counts=$(grep -cE "^[0-9]+ match(es)?\.$" "$out" || true)
    if [ "$counts" -eq 0 ]; then
      head -c 4000 "$out.err" >&2
      echo "check_shown_figures_compiled: clang-query read none of $*" >&2
    fi
  ' "$scratch" "$query_tool" "$build" "$scratch/query" <"$scratch/batch" 2>>"$scratch/errors" || true
  cat "$scratch/batch" >>"$scratch/parsed"
}

# Follows the shown texts through every match so far: the places that
# parse one, and the names (members, functions, functions handed one) that
# other sources may parse or define.
analyze() {
  cat "$scratch"/run.?????? 2>/dev/null | perl -e '
    use strict; use warnings;
    my ($root, $follow, $helpers) = @ARGV;
    my %helper = map { $_ => 1 } split /\|/, $helpers;
    # A node of a binding: its kind, where it starts, and, for a declaration,
    # its name and type.
    sub node {
      my ($line) = @_;
      my ($kind) = $line =~ /^(\w+) 0x/;
      my ($at) = $line =~ /<([^,>]+:\d+:\d+)/;
      my ($name, $type) = $line =~ />\s+(?:\S+:\d+(?::\d+)?|col:\d+|line:\d+:\d+)\s+(?:(?:used|referenced|implicit|constexpr|invalid|consteval|imported|hidden|constinit|inline)\s+)*([\w~:<>=!+\-*\/\[\]()&|^%]+)\s+\x27([^\x27]*)\x27/;
      return { kind => $kind, at => $at // "", name => $name // "", type => $type // "" };
    }
    # A function by its name and type (one declared in a header and defined in
    # a source is one function); a lambda by where it stands.
    sub fkey { my ($n) = @_; return $n->{name} eq "operator()" ? "lambda\@$n->{at}" : "fn:$n->{name}:$n->{type}"; }
    my %fieldName;
    sub key {
      my ($n) = @_;
      return fkey($n) if $n->{kind} =~ /^(?:Function|CXXMethod|CXXConstructor|CXXConversion)Decl$/;
      $fieldName{"at:$n->{at}"} = $n->{name} if $n->{kind} eq "FieldDecl";
      return "at:$n->{at}";
    }
    my (@blocks, $cur, $want);
    while (my $line = <STDIN>) {
      chomp $line;
      if ($line =~ /^Match #/) {
        push @blocks, ($cur = {});
        undef $want;
        next;
      }
      if ($line =~ /^Binding for "(\w+)":/) {
        $want = $1;
        next;
      }
      next unless defined $want && $cur;
      $cur->{$want} = node($line);
      undef $want;
    }
    # The edges of the flow: from a holder (or the shown text, "shown") to a
    # holder, a returning function, a parameter, or a parse.
    my (%edges, %params, @parses);
    for my $b (@blocks) {
      if (my $f = $b->{f}) {
        for my $i (0 .. 3) { $params{key($b->{"a$i"})} = fkey($f) . "#$i" if $b->{"a$i"}; }
      }
    }
    my $k = sub { my $x = key($_[0]); return $params{$x} // $x; };
    # The window layer owns the texts its controls show and the values they
    # hold: what it does inside is its own (its tests hold it), and its value
    # accessors are the way to a figure.
    my $ownLayer = "$root/src/platform/ui/";
    for my $b (@blocks) {
      my ($main) = grep { $_ } map { $b->{$_} } qw(p h r f k0 k1 k2 k3);
      next if !$main || index($main->{at}, $ownLayer) == 0;
      my $from = $b->{v} ? $k->($b->{v}) : "shown";
      if ($b->{p}) {
        push @parses, [$b->{p}{at}, $from];
      } elsif ($b->{h}) {
        push @{ $edges{$from} }, [$k->($b->{h}), undef];
      } elsif ($b->{r}) {
        push @{ $edges{$from} }, [fkey($b->{r}), undef];
      } elsif ($b->{c}) {
        for my $i (0 .. 3) {
          push @{ $edges{$from} }, [fkey($b->{c}) . "#$i", $b->{"k$i"}{at}] if $b->{"k$i"};
        }
      }
    }
    # What a shown text reaches, with the places where it was handed to a
    # function of src/ (a parse there is named at each such call).
    my %via = (shown => { "" => 1 });
    my @todo = ("shown");
    while (@todo) {
      my $n = shift @todo;
      for my $e (@{ $edges{$n} // [] }) {
        my ($to, $call) = @$e;
        my $grew = 0;
        for my $o (keys %{ $via{$n} }) {
          my $origin = $o ne "" ? $o : ($call // "");
          $grew = 1 unless $via{$to}{$origin}++;
        }
        push @todo, $to if $grew;
      }
    }
    my %found;
    for my $p (@parses) {
      my ($at, $from) = @$p;
      next unless $via{$from};
      for my $o (sort keys %{ $via{$from} }) {
        my $where = $o ne "" ? $o : $at;
        my ($file, $line) = $where =~ /^(.*):(\d+):\d+$/ or next;
        next unless index($file, "$root/src/") == 0;
        $file = substr($file, length("$root/"));
        my $what = $o ne "" ? "hands a shown text to a function that parses it" : "parses a shown text";
        $found{"$file:$line"} //= $what;
      }
    }
    print "$_\t$found{$_}\n" for sort keys %found;
    # What other sources may carry on, by name: the members that hold a
    # shown text, the functions that return one (their callers may parse
    # it), and the functions of src/ handed one whose definitions were not
    # read yet (they may parse it).
    my %defined = map { fkey($_->{f}) => 1 } grep { $_->{f} && index($_->{f}{at}, $ownLayer) != 0 } @blocks;
    my %calleeAt;
    for my $b (@blocks) { $calleeAt{fkey($b->{c})} = $b->{c}{at} if $b->{c}; }
    my %names;
    for my $n (keys %via) {
      if ($n =~ /^(fn:(\w+):.*)#\d+$/) {
        my ($f, $name) = ($1, $2);
        next if $defined{$f} || !$helper{$name} || index($calleeAt{$f} // "", "$root/src/") != 0;
        $names{$name} = 1;
      } elsif ($n =~ /^fn:(\w+):/) {
        $names{$1} = 1 unless $1 eq "operator";
      } elsif ($fieldName{$n}) {
        $names{$fieldName{$n}} = 1;
      }
    }
    open my $out, ">", $follow or die;
    print $out "$_\n" for sort keys %names;
  ' "$root" "$scratch/follow" "$helpers" >"$scratch/found"
}

# The sources that read a control's text first; then those that name a
# parser and a member or function that carries a shown text, or a function
# that is handed one, until no source is left to read.
while [ -s "$scratch/batch" ]; do
  run_batch
  if [ -s "$scratch/errors" ]; then
    cat "$scratch/errors" >&2
    exit 2
  fi
  analyze
  : >"$scratch/batch"
  names=$(paste -sd'|' "$scratch/follow")
  [ -n "$names" ] || break
  while IFS= read -r f; do
    grep -qxF "$root/$f" "$scratch/parsed" && continue
    if grep -qP "$calls" "$f" && grep -qP "\b(?:$names)\b" "$f"; then echo "$root/$f" >>"$scratch/batch"; fi
  done <"$scratch/compiled"
done
touch "$scratch/found"

# The markers, on the text of the sources.
xargs -d '\n' perl -e '
  for my $f (@ARGV) {
    open my $h, "<", $f or next;
    my @src = <$h>;
    for my $i (0 .. $#src) {
      next unless $src[$i] =~ m{//\s*not shown:\s*(.*?)\s*$};
      my $reason = $1;
      my $line = $src[$i] =~ m{^\s*//} ? $i + 2 : $i + 1;
      print "$f:$line\t", $i + 1, "\t$reason\n";
    }
  }
' <"$scratch/all" >"$scratch/marked"

if [ -n "${CHECK_SHOWN_FIGURES_LIST:-}" ]; then
  cut -f1,3 "$scratch/marked" | sed 's/\t/: /'
  exit 0
fi
perl -e '
  my (%found, %marked);
  open my $f, "<", $ARGV[0] or die; while (<$f>) { chomp; my ($at, $what) = split /\t/; $found{$at} = $what; }
  open my $m, "<", $ARGV[1] or die; while (<$m>) { chomp; my ($at) = split /\t/; $marked{$at} = 1; }
  my @bad;
  for my $at (sort keys %found) {
    next if $marked{$at};
    push @bad, "$at: $found{$at}: take the cell\x27s value (getValue, single()), the box\x27s (value(), single(), number()) or the value the text was written from, or mark the line // not shown: <reason>";
  }
  print "$_\n" for @bad;
  exit(@bad ? 1 : 0);
' "$scratch/found" "$scratch/marked"
