# The C++ source as the checks of scripts/ read it: comments and literals
# blanked (newlines kept, so a place keeps its line), a marker comment kept
# as \x01 where it stood, brackets matched and places turned into lines.
package SourceText;
use strict; use warnings;
use Exporter 'import';
our @EXPORT = qw(code_of group_at line_finder);

# The text with comments and literals blanked, newlines kept; a line comment
# that matches $marker (a regex on what follows its //) becomes \x01.
sub code_of {
  my ($t, $marker) = @_;
  my $out = "";
  pos($t) = 0;
  while (pos($t) < length $t) {
    if ($t =~ /\G\/\*(.*?)\*\//gcs) {
      my $n = ($1 =~ tr/\n//);
      $out .= $n ? "\n" x $n : " ";
    } elsif ($t =~ /\G\/\/([^\n]*)/gc) {
      $out .= $1 =~ $marker ? "\x01" : "";
    } elsif ($t =~ /\G(?<![\w])(?:u8|u|U|L)?R"([^()\\\s"]{0,16})\((.*?)\)\1"/gcs) {
      $out .= "\"\"" . ("\n" x ($2 =~ tr/\n//));
    } elsif ($t =~ /\G"(?:\\.|[^"\\\n])*"/gc) {
      $out .= "\"\"";
    } elsif ($t =~ /\G(?<![0-9A-Fa-f])\x27(?:\\.|[^\x27\\\n])*\x27/gc) {
      $out .= "\x27\x27";
    } elsif ($t =~ /\G([^\/"\x27R]+|.)/gcs) {
      $out .= $1;
    }
  }
  return $out;
}

# The balanced text from the bracket at $at to the one that closes it.
sub group_at {
  my ($code, $at) = @_;
  my $depth = 0;
  for (my $i = $at; $i < length $code; ++$i) {
    my $c = substr($code, $i, 1);
    if ($c eq "(" || $c eq "[" || $c eq "{") { ++$depth; }
    elsif ($c eq ")" || $c eq "]" || $c eq "}") { return substr($code, $at, $i - $at + 1) if --$depth == 0; }
  }
  return substr($code, $at);
}

# A function that gives the line (from 1) of a place in $code.
sub line_finder {
  my ($code) = @_;
  my @starts = (0);
  while ($code =~ /\n/g) { push @starts, pos($code); }
  return sub {
    my ($at) = @_;
    my ($lo, $hi) = (0, $#starts);
    while ($lo < $hi) { my $mid = int(($lo + $hi + 1) / 2); if ($starts[$mid] <= $at) { $lo = $mid; } else { $hi = $mid - 1; } }
    return $lo + 1;
  };
}

1;
