#!/usr/bin/env bash
# Fails when a line of src/ reads a figure back from the text a grid cell or
# a box shows. A number cell shows its figure rounded to its decimals and
# grouped by thousands ("5,000.000"), a number box its display pattern once
# it has lost the focus; reading that text as a number gives another figure
# (the runtime's Val stops at the first comma: 5 for 5,000). A figure is
# taken from the cell's value (GridModel::getValue, single()) or the box's
# (ImNumber::value(), single()); a text box's typed number from
# ImText::number(). docs/figures.md gives the rule.
#
# What it names (comments and string literals left out):
#
#   - a parse of a shown text: a parser called on an argument that reads a
#     cell's text (getText(...), a grid's text()) or a box's (text(),
#     editorText(), selText()), or a QString conversion (toDouble, toInt,
#     ...) of such a text;
#   - a parse of a name the file set from such a text
#     (`const std::string t = ss.getText(6, r);` and later `vb::Val(t)`).
#
# The parsers: the runtime's Val and CDbl, the standard library's stod,
# stoi, atof, strtod, from_chars and their kin, the grid's parseGridNumber,
# and every function of src/ that hands a text parameter of its own to a
# parser (found by the check, so a wrapper such as
# `double numOf(const std::string& t) { return vb::Val(t); }` is one too).
#
# A place that parses a text which is no figure shown by a cell or a box
# (a database field's text, a text typed into a text box as it stands)
# carries the marker
#
#   // not shown: <the reason>
#
# at the end of its line, or alone on the line just above it. A marker on a
# line that parses no shown text is named too, so a marker moves with its
# parse. The files are those of the working tree that git knows or would
# add. CHECK_SHOWN_FIGURES_LIST=1 lists every marked line with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."
lib="$PWD/scripts/lib"

git ls-files -z --cached --others --exclude-standard -- 'src/*.h' 'src/*.cpp' |
  xargs -0 perl -I"$lib" -MSourceText -e '
    use strict; use warnings;



    # True when the brace block open at $from is still open at $to: a name
    # declared at $from is the one meant at $to.
    sub inScope {
      my ($code, $from, $to) = @_;
      my $depth = 0;
      for (my $i = $from; $i < $to; ++$i) {
        my $ch = substr($code, $i, 1);
        if ($ch eq "{") { ++$depth; }
        elsif ($ch eq "}") { return 0 if --$depth < 0; }
      }
      return 1;
    }

    my %keyword = map { $_ => 1 } qw(return case else do throw co_return co_yield not and or new delete
      sizeof decltype if while for switch catch const_cast static_cast);

    my @files = grep { -f $_ } do { my %s; grep { !$s{$_}++ } @ARGV };
    my %code;
    for my $f (@files) {
      open my $h, "<", $f or die "$f: $!";
      local $/; my $t = <$h>; close $h;
      $code{$f} = code_of($t, qr/^\s*not shown:\s*\S/);
    }

    # A read of the text a cell or a box shows.
    my $shown = qr/(?:\bgetText\s*\(|(?:\.|->)\s*(?:text|editorText|selText)\s*\(\s*\))/;
    # A QString conversion of a text to a number.
    my $qconv = qr/\.\s*to(?:Double|Float|Int|UInt|Long|ULong|LongLong|ULongLong|Short|UShort)\s*\(/;

    # The parsers: those of the runtime and the libraries, then every
    # function of src/ whose body hands a text parameter to one of them.
    my %parser = map { $_ => 1 } qw(Val CDbl stod stof stold stoi stol stoll stoul stoull atof atoi atol atoll
      strtod strtof strtold strtol strtoll strtoul strtoull from_chars parseGridNumber);
    # A text parameter: a text, or a container of texts (std::array,
    # std::vector or a name src/ gives one).
    my @textLists;
    for my $f (@files) {
      while ($code{$f} =~ /\busing\s+(\w+)\s*=\s*(?:std::)?(?:array|vector)\s*<\s*(?:std::)?(?:string|QString)\b/g) { push @textLists, $1; }
    }
    my $textList = @textLists ? join("|", map { quotemeta } @textLists) : "(?!)";
    my $textParam = qr/(?:const\s+)?(?:(?:std::)?(?:string|string_view|QString|QStringView)|(?:std::)?(?:array|vector)\s*<\s*(?:std::)?(?:string|QString)\b[^<>]*>|(?:\w+::)*(?:$textList))\s*&?\s*(\w+)/;
    my $changed = 1;
    while ($changed) {
      $changed = 0;
      my $names = join("|", map { quotemeta } keys %parser);
      for my $f (@files) {
        my $c = $code{$f};
        # A definition: a name, its parameters, then its body.
        while ($c =~ /\b(\w+)\s*\(([^()]*)\)\s*(?:const\s*)?(?:noexcept\s*)?(?:->\s*[\w:<>]+\s*)?\{/g) {
          my ($name, $params, $open) = ($1, $2, $+[0] - 1);
          next if $parser{$name} || $name =~ /^(?:if|while|for|switch|catch|return)$/;
          my @texts = ($params =~ /$textParam/g);
          next unless @texts;
          my $body = group_at($c, $open);
          # The parameter and the names the body makes from it (a copy, a
          # text built from its characters).
          my %from = map { $_ => 1 } @texts;
          for my $round (1 .. 3) {
            for my $st (split /[;{}]/, $body) {
              my $mentions = join("|", map { quotemeta } keys %from);
              next unless $st =~ /(?<![\w.>])(?:$mentions)\b/;
              $from{$1} = 1 while $st =~ /(\w+)\s*(?:\+=|=(?!=)|\.\s*(?:append|push_back)\s*\()/g;
              $from{$1} = 1 if $st =~ /\bfor\s*\([^:;()]*?(\w+)\s*:/;
            }
          }
          my $made = join("|", map { quotemeta } keys %from);
          if ($body =~ /(?<![\w.>])(?:[\w]+::)*(?:$names)\s*\(\s*(?:$made)\b/) {
            $parser{$name} = 1;
            $changed = 1;
          }
        }
      }
    }
    my $parserNames = join("|", map { quotemeta } sort keys %parser);
    my $parse = qr/(?<![\w.>])(?:\w+::)*($parserNames)\s*\(/;

    my (@bad, @list);
    for my $f (sort @files) {
      my $c = $code{$f};
      my @lines = split /\n/, $c, -1;
      my %marked;
      for my $i (0 .. $#lines) {
        next unless $lines[$i] =~ /\x01/;
        if ($lines[$i] =~ /^\s*\x01\s*$/) { $marked{$i + 2} = $i + 1; }
        else { $marked{$i + 1} = $i + 1; }
      }
      if ($ENV{CHECK_SHOWN_FIGURES_LIST}) {
        open my $h, "<", $f or die; my @src = <$h>; close $h;
        for my $n (sort { $a <=> $b } keys %marked) {
          my ($reason) = $src[$marked{$n} - 1] =~ m{//\s*not shown:\s*(.*?)\s*$};
          print "$f:$n: $reason\n";
        }
        next;
      }
      my $lineOf = line_finder($c);

      # Names set from a shown text, with where they were set.
      my @fromShown;
      while ($c =~ /\b(?:auto|(?:std::)?string|(?:std::)?string_view|QString)\s*&?\s*(\w+)\s*(?:=|\{|\((?!\s*\)))([^;]*);/g) {
        my ($name, $init, $at) = ($1, $2, $-[1]);
        push @fromShown, [$name, $at] if $init =~ $shown && $init !~ $parse;
      }
      # Texts put into a container: `cells[i] = g.getText(2, i);`, a push_back.
      while ($c =~ /\b(\w+)\s*(?:\[[^\];]*\]\s*=(?!=)|\.\s*(?:push_back|emplace_back)\s*\()([^;]*);/g) {
        my ($name, $value, $at) = ($1, $2, $-[1]);
        next unless $value =~ $shown && $value !~ $parse;
        # Its scope starts where it was declared: the last declaration before.
        my $declared = $at;
        my $before = substr($c, 0, $at);
        while ($before =~ /[\w:>]\s+(?:[\w&*]+\s*,\s*)*$name\s*[;,={(]/g) { $declared = $-[0]; }
        push @fromShown, [$name, $declared];
      }

      my %found;
      # A parser called on a shown text, or on a name set from one.
      while ($c =~ /$parse/g) {
        my ($name, $at, $open) = ($1, $-[0], $+[0] - 1);
        # A name written where it is declared or defined is no call.
        next if substr($c, $at > 200 ? $at - 200 : 0, $at > 200 ? 200 : $at) =~ /(\w+)[\s&*]*$/ && !$keyword{$1};
        my $args = group_at($c, $open);
        my $why;
        if ($args =~ $shown) {
          $why = "$name of a shown text";
        } else {
          for my $s (@fromShown) {
            my ($v, $set) = @$s;
            next unless $set < $at && $args =~ /(?<![\w.>])$v\b(?!\s*\()/ && inScope($c, $set, $at);
            $why = "$name of $v, set from a shown text";
            last;
          }
        }
        $found{$lineOf->($at)} //= $why if $why;
      }
      # A QString conversion of a shown text.
      while ($c =~ /$shown/g) {
        my $at = $-[0];
        my $rest = substr($c, $+[0] - 1, 400);
        my $group = substr($rest, 0, 1) eq "(" ? group_at($rest, 0) : "";
        my $after = substr($rest, length $group);
        $found{$lineOf->($at)} //= "a number conversion of a shown text" if $after =~ /^\s*\)*\s*$qconv/;
      }
      for my $n (sort { $a <=> $b } keys %found) {
        next if $marked{$n};
        push @bad, "$f:$n: $found{$n}: take the cell\x27s value (getValue, single()) or the box\x27s (value(), single(), number()), or mark the line // not shown: <reason>";
      }
      for my $n (sort { $a <=> $b } keys %marked) {
        next if $found{$n};
        push @bad, "$f:$n: a not-shown marker on a line that parses no shown text";
      }
    }
    print "$_\n" for @bad;
    exit(@bad ? 1 : 0);
  ' --
