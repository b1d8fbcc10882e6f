# Prints the names of the functions of the sources given that hand a text
# parameter of their own (or a text they build from one) to a parser or to
# such a function, joined by |: the first sieve of check_shown_figures_compiled.sh,
# read on the text (comments and literals left out).
use strict; use warnings;
use SourceText;
my @files = grep { -f $_ } @ARGV;
my %code;
for my $f (@files) { open my $h, "<", $f or die "$f: $!"; local $/; $code{$f} = code_of(<$h>, qr/^$/); }
my %parser = map { $_ => 1 } qw(Val CDbl CLng CInt CSng CCur CDec stod stof stold stoi stol stoll stoul stoull atof atoi atol atoll
  strtod strtof strtold strtol strtoll strtoul strtoull sscanf from_chars parseGridNumber);
my $textParam = qr/(?:const\s+)?(?:(?:std::)?(?:string|string_view|QString|QStringView)|(?:std::)?(?:array|vector)\s*<\s*(?:std::)?(?:string|QString)\b[^<>]*>)\s*&?\s*(\w+)/;
my %base = %parser;
my $changed = 1;
while ($changed) {
  $changed = 0;
  my $names = join("|", map { quotemeta } keys %parser);
  for my $c (values %code) {
    while ($c =~ /\b(\w+)\s*\(([^()]*)\)\s*(?:const\s*)?(?:noexcept\s*)?(?:->\s*[\w:<>]+\s*)?\{/g) {
      my ($name, $params, $open) = ($1, $2, $+[0] - 1);
      next if $parser{$name} || $name =~ /^(?:if|while|for|switch|catch|return)$/;
      my @texts = ($params =~ /$textParam/g);
      next unless @texts;
      my $body = group_at($c, $open);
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
      if ($body =~ /(?<![\w.>])(?:[\w]+::)*(?:$names)\s*\(\s*(?:$made)\b/ ||
          $body =~ /(?<![\w.>])(?:$made)\s*\.\s*to(?:Double|Float|Int|UInt|Long|ULong|LongLong|ULongLong|Short|UShort)\s*\(/) {
        $parser{$name} = 1;
        $changed = 1;
      }
    }
  }
}
print join("|", sort grep { !$base{$_} } keys %parser), "\n";
