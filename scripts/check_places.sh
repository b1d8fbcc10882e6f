#!/usr/bin/env bash
# Fails when a list of the docs that says where something stays, or who
# writes a field of a shared state, no longer names exactly the files of the
# code. Each such list in docs/*.md carries one machine-read line, starting
# a line of its own, beside its prose:
#
#   <!-- places NAME: src/a/b.cpp src/c/d.h ... -->
#       the files of src/ whose code (comments left out) names NAME;
#   <!-- writers NAME: src/a/b.cpp ... -->
#       the files of src/ whose code writes NAME: assigns it or a part of it
#       (=, +=, ++, --, a call such as .clear() or .push_back()), binds a
#       reference that is not const to it or takes its address.
#
# NAME is a word (matched whole) or a Perl pattern for the access, e.g.
# "state\(\)\.Hosei" where the bare field name means something else in
# other structures too. A list may be "-" (nowhere). The lists are compared
# as sets; every difference is named.
#
# Every field of a shared state (the struct a header's "X& state();"
# returns, in src/) must be named by the NAME of one such list: a word equal
# to it, or a pattern matching the access "state().FIELD" through the whole
# field name. A field no list names is reported, so a new field comes with
# the list of who writes it or where it is named. A member of an anonymous
# struct or union is a field of the state, and so is a member whose type is
# defined in its declaration ("struct { ... } Totals;").
#
# The files are those of the working tree that git knows or would add: a
# new file not yet committed (nor added) is read, a deleted one is not.
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files -z --cached --others --exclude-standard -- 'src/*.h' 'src/*.cpp' |
  xargs -0 perl -e '
    use strict; use warnings;
    my %code;
    for my $f (@ARGV) {
      next if $code{$f} || !-f $f;
      open my $h, "<", $f or die "$f: $!";
      local $/; my $t = <$h>; close $h;
      $t =~ s{/\*.*?\*/}{ }gs;                    # block comments
      $t =~ s{"(?:\\.|[^"\\\n])*"}{""}g;          # string literals
      $t =~ s{//[^\n]*}{}g;                       # line comments
      $code{$f} = $t;
    }
    my $bad = 0; my $lists = 0; my @names;
    for my $doc (sort glob "docs/*.md") {
      open my $h, "<", $doc or die "$doc: $!";
      while (my $line = <$h>) {
        next unless $line =~ /^<!--\s*(places|writers)\s+(.+?):\s+(.*?)\s*-->/;
        my ($kind, $name, $list) = ($1, $2, $3);
        ++$lists;
        push @names, $name;
        my $word = $name =~ /^\w+$/;
        my $pat = $word ? qr/\b\Q$name\E\b/ : qr/$name/;
        # A write names the field through an object (s.F, p->F), so a
        # declaration with its default value is not one.
        my $acc = $word ? qr/(?<=[.>])$pat/ : $pat;
        my $idx = qr/(?:\[[^\]\n]*\])*/;
        my $write = qr/
            $acc \)? $idx (?:\.\w+ $idx)* \s* (?:[-+*\/|&]?=(?!=)|\+\+|--)
          | (?:\+\+|--) \s* [\w:().>-]* $acc
          | $acc $idx (?:\.\w+ $idx)* \.(?:clear|push_back|emplace_back|emplace|insert|erase|assign|resize|reset|fill|swap)\(
          | (?<![\w&)\]]\s)(?<![\w&)\]])& \s* [\w:().>-]*? $acc
          | (?<!const\s)(?<!const)\b(?:auto|[\w:<>]+)\s*&\s*\w+\s*=\s*[^;]*? $acc $idx (?:\.\w+ $idx)* \s*;
        /x;
        my %found;
        for my $f (keys %code) {
          my $t = $code{$f};
          if ($kind eq "places") { $found{$f} = 1 if $t =~ $pat; }
          else {
            for my $l (split /\n/, $t) {
              next if $l =~ /^\s*(?:const\s|static\s+const)/;
              if ($l =~ $write) { $found{$f} = 1; last; }
            }
          }
        }
        my %listed = map { $_ => 1 } grep { $_ ne "-" } split /\s+/, $list;
        my @extra = sort grep { !$listed{$_} } keys %found;
        my @gone = sort grep { !$found{$_} } keys %listed;
        next unless @extra || @gone;
        $bad = 1;
        print "$doc: $kind $name\n";
        print "  not listed: $_\n" for @extra;
        print "  listed but not found: $_\n" for @gone;
      }
      close $h;
    }
    # The fields of each shared state: its struct body cut into
    # declarations, each nested block (a type, a function body, a braced
    # initialiser) standing as a numbered mark; member functions, nested
    # types and statics are skipped, the members of an anonymous struct or
    # union are taken as the state'"'"'s own.
    my $fieldsOf;
    $fieldsOf = sub {
      my ($block) = @_;
      my ($depth, $body, @inner) = (0, "");
      while ($block =~ /\G([^{}]*)([{}]?)/gc) {
        my ($text, $brace) = ($1, $2);
        if ($depth == 0) { $body .= $text; } else { $inner[-1] .= $text; }
        last if $brace eq "";
        if ($brace eq "{") {
          if ($depth == 0) { push @inner, ""; $body .= "{" . $#inner . "}"; } else { $inner[-1] .= "{"; }
          ++$depth;
        } else {
          --$depth;
          $inner[-1] .= "}" if $depth > 0;
        }
      }
      my @found;
      $body =~ s/\b(?:public|private|protected)\s*:(?!:)//g;
      $body =~ s/\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?\{\d+\}/);/g;
      for my $decl (split /;/, $body) {
        $decl =~ s/^\s+|\s+$//g;
        next if $decl eq "";
        # A type defined in place: its declarators are fields of that type;
        # without any, an unnamed struct or union lends its members.
        if ($decl =~ /^(struct|class|union|enum)\b(?:\s+(?:class|struct)\b)?\s*(\w*)[^{]*\{(\d+)\}\s*(.*)$/s) {
          my ($kind, $name, $mark, $declarators) = ($1, $2, $3, $4);
          if ($declarators =~ /\w/) { $decl = "T " . $declarators; }
          else {
            push @found, $fieldsOf->($inner[$mark]) if $name eq "" && $kind ne "enum";
            next;
          }
        }
        next if $decl =~ /^(?:struct|class|enum|union|using|typedef|friend|static|template)\b/;
        1 while $decl =~ s/<[^<>;=]*>//;
        $decl =~ s/\{\d+\}//g;
        my ($head) = split /=/, $decl, 2;
        next if $head =~ /\(/;
        for my $part (split /,/, $decl) {
          $part =~ s/=.*//s;
          $part =~ s/\[[^\]]*\]//g;
          push @found, $1 if $part =~ /(\w+)\s*$/;
        }
      }
      return @found;
    };
    my @unnamed; my $fields = 0;
    for my $f (sort grep { /\.h$/ } keys %code) {
      my $t = $code{$f};
      for my $type ($t =~ /^\s*(\w+)\s*&\s*state\s*\(\s*\)\s*;/mg) {
        pos($t) = 0;
        next unless $t =~ /\b(?:struct|class)\s+\Q$type\E\b[^;{]*\{/g;
        my ($depth, $block) = (1, "");
        while ($depth > 0 && $t =~ /\G([^{}]*)([{}])/gc) {
          my ($text, $brace) = ($1, $2);
          $block .= $text;
          $depth += $brace eq "{" ? 1 : -1;
          $block .= $brace if $depth > 0;
        }
        for my $field ($fieldsOf->($block)) {
          ++$fields;
          my $access = "state().$field";
          my $named = grep {
            /^\w+$/ ? $_ eq $field
                     : ($access =~ /(?:$_)\z/ && $-[0] <= length("state()."))
          } @names;
          push @unnamed, "$f: $type\::$field" unless $named;
        }
      }
    }
    if (@unnamed) {
      $bad = 1;
      print "fields of shared state that no list of docs/*.md names:\n";
      print "  $_\n" for @unnamed;
    }
    if ($bad) { print "check_places: a list of the docs and the code differ\n"; exit 1; }
    print "check_places: $lists lists match the code; each of the $fields fields of shared state is named by one\n";
  '
