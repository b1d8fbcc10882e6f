#!/usr/bin/env bash
# Fails when a file includes a header of a folder that its own folder does
# not depend on, i.e. an include that points up the stack (or sideways past
# the declared graph), or a Qt header in a folder that does not link Qt.
#
# The allowed graph is the one the build declares: every
# varnel_folder(<target> <folder> ...) call of CMakeLists.txt with its
# PUBLIC, PRIVATE and DEPS libraries, followed transitively. Sources of
# src/<folder> and tests of tests/<folder> are checked against <folder>'s
# dependencies; tests may also use platform/ui, whose scripted dialogs answer
# the questions of every layer (tests/support links it). Includes of paths
# that are no folder (tests/support, tools) are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."

# One line per folder: "<target> <folder> <dep> <dep> ..." (calls may span lines).
graph=$(tr '\n' ' ' <CMakeLists.txt | grep -oE 'varnel_folder\([^)]*\)' |
  sed -E 's/^varnel_folder\(//; s/\)$//; s/[[:space:]]+/ /g; s/ (PUBLIC|PRIVATE|DEPS)( |$)/ /g')

files=$( (find src tests -name '*.h' -o -name '*.cpp') | sort)
# "<file> <included path>" for every include.
includes=$(grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' $files |
  sed -E 's/^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]+)[">].*/\1 \2/')

awk -v graph="$graph" '
BEGIN {
  n = split(graph, lines, "\n")
  for (i = 1; i <= n; i++) {
    m = split(lines[i], f, " ")
    if (m < 2) continue
    t = f[1]; dir = f[2]; sub(/^src\//, "", dir)
    target[dir] = t; isTarget[t] = 1
    for (j = 3; j <= m; j++) deps[t] = deps[t] " " f[j]
  }
  # Transitive closure: reach[t, d] for every library d that t depends on.
  for (t in isTarget) {
    todo = deps[t]
    while (todo != "") {
      k = split(todo, q, " "); todo = ""
      for (j = 1; j <= k; j++) {
        d = q[j]
        if (d == "" || (t, d) in reach) continue
        reach[t, d] = 1
        if (d ~ /^Qt6::/) qt[t] = 1
        if (d in deps) todo = todo " " deps[d]
      }
    }
  }
  bad = 0
}
{
  file = $1; inc = $2
  dir = file; sub(/\/[^\/]*$/, "", dir)
  top = dir; sub(/^(src|tests)\//, "", top)
  if (!(top in target)) next
  self = target[top]
  if (inc ~ /^Q[A-Za-z]*$/ || inc ~ /^Qt[A-Za-z]*\//) {
    if (file ~ /^src\// && !(self in qt)) { print file ": Qt header <" inc "> in " self ", which links no Qt"; bad = 1 }
    next
  }
  idir = inc; if (idir !~ /\//) next
  sub(/\/[^\/]*$/, "", idir)
  if (!(idir in target)) next
  other = target[idir]
  if (other == self || (self, other) in reach) next
  if (file ~ /^tests\// && other == "platform_ui") next
  print file ": includes \"" inc "\" of " other ", which " self " does not depend on"
  bad = 1
}
END {
  if (bad) { print "check_includes: includes outside the declared folder graph (CMakeLists.txt)"; exit 1 }
  print "check_includes: every include follows the folder graph"
}' <<<"$includes"
