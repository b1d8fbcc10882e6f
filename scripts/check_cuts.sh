#!/usr/bin/env bash
# Fails when a line of src/ may cut a binary figure (a double or a float)
# without saying why. Everything stored, shown or printed is cut on exact
# figures through dec::cut (platform/decimal/cut.h); a binary figure is cut
# only in src/calc/groups/ (the calculation groups' formulas) and on a line
# that carries the marker
#
#   // cut: <the reason>
#
# at its end, or alone on the line just above it where the line has no room.
# docs/cuts.md gives the rule and the kinds of reasons. What is a cut
# (comments and string literals left out):
#
#   - the runtime's conversions that drop digits or narrow to a Single:
#     vb::Int, Fix, CInt, CLng, CByte, IntDiv, Mod, toSingle;
#   - the standard library's rounding (floor, ceil, trunc, round, lround,
#     llround, rint, lrint, llrint, nearbyint and their f and l forms), with
#     std:: or :: or unqualified, Qt's qRound, qRound64, qFloor and qCeil,
#     and the shared rounding helpers of src/shell/rounding.h;
#   - a narrowing to float: static_cast<float>(x), (float)x, float(x);
#   - a cast to an integer type (static_cast<int32_t>(x), (long)x, int(x),
#     ...) of a binary figure: an operand that holds a floating literal, a
#     name the file declares double or float (a local, a parameter, an auto
#     taken from such a figure), a member src/ declares double or float, or
#     a call of a function src/ declares to return one (vb::Val, toDouble,
#     a number box's value); a name src/ declares with both kinds counts
#     through the class of what it is called on, or the nearest declaration.
#
# A name written where it is declared or defined (`double Int(double x);`)
# is no call, and a member call (`d.round(2)`, the decimal type's own) is
# none of these. A marker on a line that cuts nothing is named too, so a
# marker moves with its cut: a marked cut moved to another line while an
# unmarked one takes its place is caught. The implicit narrowings
# (double to float, a figure to a whole number without a cast) are the
# compiler's: -Wfloat-conversion on every library of src/.
#
# The files are those of the working tree that git knows or would add.
# CHECK_CUTS_LIST=1 lists every marked line with its reason instead.
set -euo pipefail
cd "$(dirname "$0")/.."
lib="$PWD/scripts/lib"

git ls-files -z --cached --others --exclude-standard -- 'src/*.h' 'src/*.cpp' |
  xargs -0 perl -I"$lib" -MSourceText -e '
    use strict; use warnings;
    my $allowedFolder = "src/calc/groups/";
    my %keyword = map { $_ => 1 } qw(return case else do throw co_return co_yield not and or new delete
      goto typename template using namespace sizeof alignof decltype static_cast const_cast
      reinterpret_cast dynamic_cast operator public private protected if while for switch catch);


    # The text before $at on its statement (up to 300 characters).
    sub before {
      my ($code, $at) = @_;
      my $from = $at > 300 ? $at - 300 : 0;
      return substr($code, $from, $at - $from);
    }

    # True when the name at $at is written where it is declared or defined:
    # the word before it is a type (a name that is no keyword).
    sub declared_at {
      my ($code, $at) = @_;
      my $b = before($code, $at);
      return 0 unless $b =~ /(\w+)\s*$/;
      return !$keyword{$1};
    }


    # The operand of a C-style cast that ends at $at: a unary expression.
    sub unary_at {
      my ($code, $at) = @_;
      my $rest = substr($code, $at, 400);
      $rest =~ /^\s*[-+!~*&]*\s*/g;
      my $start = pos($rest);
      return group_at($rest, $start) if substr($rest, $start, 1) eq "(";
      $rest =~ /\G(?:[\w:.]|->)*/g;
      my $end = pos($rest);
      while ($end < length $rest && substr($rest, $end, 1) =~ /[(\[]/) {
        $end += length group_at($rest, $end);
        pos($rest) = $end;
        $rest =~ /\G(?:(?:\.|->)[\w:]*)*/g;
        $end = pos($rest);
      }
      return substr($rest, 0, $end);
    }

    my $intType = qr/(?:(?:unsigned|signed)\s+)?(?:long\s+long|long|short|char)(?:\s+int)?
                    |(?:unsigned|signed)(?:\s+int)?|int
                    |(?:std::)?u?int(?:8|16|32|64|max|ptr)_t|(?:std::)?u?int_(?:least|fast)(?:8|16|32|64)_t
                    |(?:std::)?s?size_t|(?:std::)?ptrdiff_t|q(?:u)?int(?:8|16|32|64)|qsizetype|q(?:u)?longlong
                    |off_t|time_t|sqlite3_int64|__int128/x;
    my $oneWordInt = qr/int|long|short|char|unsigned|signed|(?:std::)?u?int(?:8|16|32|64)_t|(?:std::)?size_t/x;
    my $floatType = qr/(?:long\s+)?double|float/;

    my @files = grep { -f $_ } do { my %s; grep { !$s{$_}++ } @ARGV };
    my %code;
    for my $f (@files) {
      open my $h, "<", $f or die "$f: $!";
      local $/; my $t = <$h>; close $h;
      $code{$f} = code_of($t, qr/^\s*cut:\s*\S/);
    }

    # A type that holds a binary figure: double, float and the containers
    # and names src/ gives them (using Pair = std::array<double, 2>).
    my @holderNames;
    for my $f (@files) {
      while ($code{$f} =~ /\busing\s+(\w+)\s*=\s*(?:std::)?(?:optional|vector|array)\s*<\s*$floatType\b/g) { push @holderNames, $1; }
    }
    my $holderName = @holderNames ? join("|", map { quotemeta } @holderNames) : "(?!)";
    my $holder = qr/(?:std::)?(?:optional|vector|array|pair)\s*<\s*$floatType\b[^;{}()]*?>|\b$floatType\b|\b(?:[\w]+::)*(?:$holderName)\b/;

    # A declared type (without const, namespaces, references and pointers),
    # and whether it holds a binary figure: F, or O for any other.
    sub kind_of_type { my ($t) = @_; return $t =~ /^\s*(?:const\s+)?(?:$holder)\s*$/ ? "F" : "O"; }
    sub class_of_type {
      my ($t) = @_;
      $t =~ s/\bconst\b//g; $t =~ s/<.*>//s; $t =~ s/[\s&*]//g; $t =~ s/.*:://;
      return $t;
    }
    my $typeSpelling = qr/(?:const\s+)?(?:\w+::)*[A-Za-z_]\w*(?:\s*<[^;{}()]*?>)?(?:\s+(?:long|int|double))?/;

    # What src/ declares: for every class or struct, the kind of each member
    # and of each member function result, and its class where it is one;
    # for every name, the kinds it is declared with anywhere.
    my (%member, %memberClass, %nameKinds, %nameClass);
    for my $f (@files) {
      my $c = $code{$f};
      while ($c =~ /\b(?:class|struct)\s+(\w+)[^;{()]*\{/g) {
        my ($cls, $open) = ($1, $+[0] - 1);
        my $body = group_at($c, $open);
        # The body without its inline function bodies.
        my $flat = ""; my $depth = 0;
        for my $ch (split //, $body) { $depth++ if $ch eq "{"; $flat .= $depth <= 1 ? $ch : ($ch eq "\n" ? "\n" : " "); $depth-- if $ch eq "}"; }
        while ($flat =~ /(?:^|[;{}:])\s*(?:(?:static|inline|constexpr|virtual|explicit|mutable|friend)\s+)*($typeSpelling)(?:\s*(?:&&|[&*])\s*|\s+)(\w+)\s*(\(|[=;{\[,])/gm) {
          my ($type, $name) = ($1, $2);
          next if $keyword{(split /\s+/, $type)[0]} || $type =~ /^(?:class|struct|enum|return)\b/;
          my $k = kind_of_type($type);
          $member{$cls}{$name} = $k;
          $memberClass{$cls}{$name} = class_of_type($type);
          $nameKinds{$name}{$k} = 1;
          $nameClass{$name}{class_of_type($type)} = 1;
        }
      }
      # Free functions and globals at the start of a line.
      while ($c =~ /^(?:(?:static|inline|constexpr|extern)\s+)*($typeSpelling)(?:\s*(?:&&|[&*])\s*|\s+)(?:\w+::)*(\w+)\s*(\(|[=;{\[])/gm) {
        my ($type, $name) = ($1, $2);
        next if $keyword{(split /\s+/, $type)[0]} || $type =~ /^(?:class|struct|enum|return|namespace|using)\b/;
        $nameKinds{$name}{kind_of_type($type)} = 1;
      }
    }
    # The standard functions that return a double.
    $nameKinds{$_}{F} = 1 for qw(floor ceil trunc round nearbyint rint pow sqrt cbrt exp log log10 log2 fabs fmod hypot sin cos tan atan atan2 strtod atof);

    # The declarations of one file in order: [position, name, kind, class].
    sub declarations {
      my ($c) = @_;
      my @d;
      while ($c =~ /(?<![\w:.>])($typeSpelling)(?:\s*(?:&&|[&*])\s*|\s+)(?:\w+::)*([A-Za-z_]\w*)\s*(?=[=;,){\[])/g) {
        my ($type, $name, $at) = ($1, $2, $-[2]);
        my $first = (split /[\s<:]+/, $type)[0];
        next if $keyword{$first} || $keyword{$name} || $type =~ /^(?:class|struct|enum|auto)\b/;
        push @d, [$at, $name, kind_of_type($type), class_of_type($type)];
        # The further names of a list: `ui::ImNumber imNumber1, imNumber2;`.
        my $rest = substr($c, $+[0], 200);
        if ($rest =~ /^\s*(?:\{[^{};]*\}\s*)?,((?:\s*(?:&&|[&*])?\s*[A-Za-z_]\w*\s*(?:\{[^{};]*\}|=[^,;(){}]*)?\s*,)*\s*(?:&&|[&*])?\s*[A-Za-z_]\w*)\s*(?:\{[^{};]*\}|=[^,;(){}]*)?\s*;/) {
          for my $more ($1 =~ /([A-Za-z_]\w*)\s*(?:\{[^{};]*\}|=[^,;(){}]*)?\s*(?:,|$)/g) {
            push @d, [$at, $more, kind_of_type($type), class_of_type($type)];
          }
        }
      }
      while ($c =~ /\bauto(?:\s*(?:&&|[&*])\s*|\s+)([A-Za-z_]\w*)\s*=\s*([^;]*);/g) {
        push @d, [$-[1], $1, "auto", "", $2];
      }
      return sort { $a->[0] <=> $b->[0] } @d;
    }

    my (%fileDecls);
    # The nearest declaration of `name` before `at` in the file, or else
    # the one of the header of the same name (a member of the file\x27s
    # class): [kind, class].
    sub local_decl {
      my ($f, $name, $at) = @_;
      my $found;
      for my $d (@{$fileDecls{$f}}) {
        last if $d->[0] >= $at;
        $found = $d if $d->[1] eq $name;
      }
      if (!$found && $f =~ /\.cpp$/) {
        (my $h = $f) =~ s/\.cpp$/.h/;
        if (exists $code{$h}) {
          $fileDecls{$h} //= [declarations($code{$h})];
          for my $d (@{$fileDecls{$h}}) { $found = $d if $d->[1] eq $name && $d->[2] ne "auto"; }
        }
      }
      return undef unless $found;
      if ($found->[2] eq "auto") {
        $found->[2] = floating($f, $found->[4], $found->[0]) ? "F" : "O";
      }
      return [$found->[2], $found->[3]];
    }

    # The kind of a name src/ declares: F or O when it is declared so only.
    sub global_kind {
      my ($name) = @_;
      my $k = $nameKinds{$name} or return "";
      return $k->{F} && $k->{O} ? "?" : $k->{F} ? "F" : "O";
    }

    # True when an expression is a binary figure: a floating literal, a
    # cast or conversion to double or float, or a term whose last name
    # (a variable, member, call or member call) is declared double or float.
    sub floating {
      my ($f, $op, $at) = @_;
      return 1 if $op =~ /(?<![\w.])(?:\d+\.\d*|\.\d+)(?:[eE][-+]?\d+)?[fFlL]?(?![\w.])|(?<![\w.])\d+[eE][-+]?\d+[fFlL]?\b/;
      return 1 if $op =~ /<\s*(?:const\s+)?$floatType\s*>\s*\(|(?<![\w:])$floatType\s*\(/;
      # Arguments and subscripts say nothing of the type of a term: empty them.
      my $r = ""; my $depth = 0; my $prev = "";
      for my $ch (split //, $op) {
        if ($ch eq "(" || $ch eq "[") {
          if ($depth > 0) { ++$depth; }
          elsif ($prev =~ /[\w)\]>]/) { $depth = 1; $r .= $ch; }
          else { $r .= $ch; }
        } elsif ($ch eq ")" || $ch eq "]") {
          if ($depth > 1) { --$depth; }
          else { $depth = 0 if $depth == 1; $r .= $ch; }
        } elsif ($depth == 0) { $r .= $ch; }
        $prev = $ch unless $ch =~ /\s/;
      }
      while ($r =~ /((?:::)?[A-Za-z_]\w*(?:\s*(?:\(\)|\[\]))*(?:\s*(?:\.|->|::)\s*[A-Za-z_]\w*(?:\s*(?:\(\)|\[\]))*)*)/g) {
        my $chain = $1;
        my @parts = split /\s*(\.|->|::)\s*/, $chain;
        unshift @parts, "" unless $parts[0] ne "" || @parts == 1;
        my ($kind, $cls) = ("", "");
        my $via = "";
        my $i = 0;
        while ($i < @parts) {
          my $e = $parts[$i];
          if ($e eq "." || $e eq "->" || $e eq "::") { $via = $e; ++$i; next; }
          my ($name) = $e =~ /^([A-Za-z_]\w*)/;
          ++$i;
          next unless defined $name;
          my $next = $i < @parts ? $parts[$i] : "";
          next if $next eq "::";           # a namespace or a class before its member
          next if $keyword{$name} || $name =~ /^(?:true|false|nullptr|this)$/;
          if ($via eq "." || $via eq "->") {
            if ($name eq "value_or" || $name eq "value" && $kind eq "F" && $cls eq "optional") { next; }
            if ($cls ne "" && exists $member{$cls}{$name}) {
              ($kind, $cls) = ($member{$cls}{$name}, $memberClass{$cls}{$name});
            } else {
              my $g = global_kind($name);
              my @c = keys %{$nameClass{$name} // {}};
              ($kind, $cls) = ($g, @c == 1 ? $c[0] : "");
            }
          } else {
            my $d = $via eq "::" ? undef : local_decl($f, $name, $at);
            if ($d) { ($kind, $cls) = @$d; }
            else {
              my @c = keys %{$nameClass{$name} // {}};
              ($kind, $cls) = (global_kind($name), @c == 1 ? $c[0] : "");
            }
          }
          $via = "";
        }
        return 1 if $kind eq "F";
      }
      return 0;
    }

    my @cuts = (
      ["the runtime\x27s conversion", qr/(?<![\w:])vb::(?:Int|Fix|CInt|CLng|CByte|IntDiv|Mod|toSingle)\s*\(/],
      ["the runtime\x27s conversion", qr/(?<![\w:.>])(?:Int|Fix|CInt|CLng|CByte|IntDiv|Mod|toSingle)\s*\(/, "bare"],
      ["a standard rounding", qr/(?<![\w:])(?:std)?::(?:floor|ceil|trunc|round|lround|llround|rint|lrint|llrint|nearbyint)[fl]?\s*\(/],
      ["a standard rounding", qr/(?<![\w:.>])(?:floor|ceil|trunc|round|lround|llround|rint|lrint|llrint|nearbyint)[fl]?\s*\(/, "bare"],
      ["Qt\x27s rounding", qr/(?<![\w.>])(?:::)?(?:qRound|qRound64|qFloor|qCeil)\s*\(/, "bare"],
      ["a shared rounding helper", qr/(?<![\w:])shell::(?:TruncTo4Digits|RoundUpTo100Or500|TruncByMode|TruncAmountByMode|RoundAmountBySetting|RoundUpDigits|RoundDownDigits|RoundHalfDigits)\s*\(/],
      ["a shared rounding helper", qr/(?<![\w:.>])(?:TruncTo4Digits|RoundUpTo100Or500|TruncByMode|TruncAmountByMode|RoundAmountBySetting|RoundUpDigits|RoundDownDigits|RoundHalfDigits)\s*\(/, "bare"],
      ["a narrowing to float", qr/\bstatic_cast\s*<\s*(?:const\s+)?float\s*>\s*\(/],
      ["a narrowing to float", qr/\(\s*float\s*\)(?=\s*[\w(.+\-!~*&])/, "cstyle"],
      ["a narrowing to float", qr/(?<![\w:<])float\s*\((?!\s*[)*&])/, "functional"],
      ["a cast to a whole number", qr/\bstatic_cast\s*<\s*(?:const\s+)?(?:$intType)\s*>\s*(?=\()/, "int"],
      ["a cast to a whole number", qr/\(\s*(?:$intType)\s*\)(?=\s*[\w(.+\-!~*&])/, "cstyle int"],
      ["a cast to a whole number", qr/(?<![\w:<])(?:$oneWordInt)\s*(?=\((?!\s*[)*&]))/, "functional int"],
    );

    my (@bad, @list);
    for my $f (sort @files) {
      my $c = $code{$f};
      my @lines = split /\n/, $c, -1;
      my (%marked, %standalone);
      for my $i (0 .. $#lines) {
        next unless $lines[$i] =~ /\x01/;
        if ($lines[$i] =~ /^\s*\x01\s*$/) { $standalone{$i + 1} = 1; $marked{$i + 2} = $i + 1; }
        else { $marked{$i + 1} = $i + 1; }
      }
      if ($ENV{CHECK_CUTS_LIST}) {
        open my $h, "<", $f or die; my @src = <$h>; close $h;
        for my $n (sort { $a <=> $b } keys %marked) {
          my ($reason) = $src[$marked{$n} - 1] =~ m{//\s*cut:\s*(.*?)\s*$};
          print "$f:$n: $reason\n";
        }
        next;
      }
      next if index($f, $allowedFolder) == 0;

      my $lineOf = line_finder($c);
      $fileDecls{$f} //= [declarations($c)];

      my %cut;
      for my $k (@cuts) {
        my ($what, $re, $how) = @$k;
        $how //= "";
        while ($c =~ /$re/g) {
          my ($at, $end) = ($-[0], $+[0]);
          next if $how eq "bare" && declared_at($c, $at);
          if ($how =~ /cstyle/) {
            next if before($c, $at) =~ /(\w+|[)\]])\s*$/ && !$keyword{$1};
          }
          if ($how =~ /functional/) {
            next if before($c, $at) =~ /(?:\boperator|\bdecltype|[\w>]\s)\s*$/ && before($c, $at) !~ /\b(?:return|case)\s*$/;
          }
          if ($how =~ /int/) {
            my $op = $how eq "cstyle int" ? unary_at($c, $end) : group_at($c, $end);
            next unless floating($f, $op, $at);
          }
          my $n = $lineOf->($at);
          $cut{$n} //= $what;
        }
        pos($c) = undef;
      }
      for my $n (sort { $a <=> $b } keys %cut) {
        next if $marked{$n};
        push @bad, "$f:$n: $cut{$n} of a binary figure: cut exact figures with dec::cut, or mark the line // cut: <reason>";
      }
      for my $n (sort { $a <=> $b } keys %marked) {
        next if $cut{$n};
        push @bad, "$f:$n: a cut marker on a line that cuts nothing";
      }
    }
    print "$_\n" for @bad;
    exit(@bad ? 1 : 0);
  ' --
