#!/usr/bin/env bash
# Fails when a file includes a header of a folder that its own folder does
# not depend on, i.e. an include that points up the stack (or sideways past
# the declared graph), or a Qt header in a folder that does not link Qt.
#
# The allowed graph is the one the build declares: every
# varnel_folder(<target> <folder> ...) call of CMakeLists.txt. A folder may
# include the folders it names (PUBLIC, PRIVATE or DEPS) and what their
# PUBLIC libraries pass on, transitively: what it uses it declares. Sources of
# src/<folder> and tests of tests/<folder> are checked against <folder>'s
# dependencies; tests may use the whole stack below their folder (their
# executable links it) and platform/ui, whose scripted dialogs answer
# the questions of every layer (tests/support links it); the tests of a
# feature folder (tests/job) are checked against its window library
# (src/job/forms), which their executable links too. Includes of paths
# that are no folder (tests/support, tools) are not checked.
#
# Plain libraries (every library with a window library <name>_forms beside
# it, and the ones named below) must not reach platform/ui or Qt at all:
# their rules ask, beep and show the hourglass through
# platform/vb/interaction.h. Such a library that declares a link reaching
# the window layer or Qt, or a source of it that includes a Qt header or
# platform/ui, is named.
#
# calc/groups/group_formula.h, the one way to the binary float of a stored
# Single, is included only by the calculation groups (src/calc/groups) and
# their tests (tests/calc).
set -euo pipefail
cd "$(dirname "$0")/.."

# One line per folder: "<target> <folder> <dep>:<P|I> ..." (calls may span
# lines); P marks a library whose types the folder's headers pass on (PUBLIC,
# DEPS), I one it uses itself only (PRIVATE).
graph=$(tr '\n' ' ' <CMakeLists.txt | grep -oE 'varnel_folder\([^)]*\)' |
  sed -E 's/^varnel_folder\(//; s/\)$//; s/[[:space:]]+/ /g' |
  awk '{ out = $1 " " $2; kind = "P"
         for (i = 3; i <= NF; i++) {
           if ($i == "PUBLIC" || $i == "DEPS") kind = "P"
           else if ($i == "PRIVATE") kind = "I"
           else out = out " " $i ":" kind
         }
         print out }')

# Plain libraries without a window library beside them (the calculation
# groups' windows are calc_forms).
plain_extra="store shell calc_groups area_check"

files=$( (find src tests -name '*.h' -o -name '*.cpp') | sort)
# "<file> <included path>" for every include.
includes=$(grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' $files |
  sed -E 's/^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]+)[">].*/\1 \2/')

awk -v graph="$graph" -v plainExtra="$plain_extra" '
BEGIN {
  n = split(graph, lines, "\n")
  for (i = 1; i <= n; i++) {
    m = split(lines[i], f, " ")
    if (m < 2) continue
    t = f[1]; dir = f[2]; sub(/^src\//, "", dir)
    target[dir] = t; isTarget[t] = 1
    for (j = 3; j <= m; j++) {
      d = substr(f[j], 1, length(f[j]) - 2)
      deps[t] = deps[t] " " d
      if (f[j] ~ /:P$/) pub[t] = pub[t] " " d
    }
  }
  # What a folder may include: its own libraries and what their headers pass
  # on, followed through PUBLIC links, as CMake passes on include paths.
  for (t in isTarget) {
    todo = deps[t]
    while (todo != "") {
      k = split(todo, q, " "); todo = ""
      for (j = 1; j <= k; j++) {
        d = q[j]
        if (d == "" || (t, d) in reach) continue
        reach[t, d] = 1
        if (d ~ /^Qt6::/) qt[t] = 1
        if (d in pub) todo = todo " " pub[d]
      }
    }
    # Tests link the whole stack below their folder.
    todo = deps[t]
    while (todo != "") {
      k = split(todo, q, " "); todo = ""
      for (j = 1; j <= k; j++) {
        d = q[j]
        if (d == "" || (t, d) in below) continue
        below[t, d] = 1
        if (d in deps) todo = todo " " deps[d]
      }
    }
  }
  # Plain libraries: the ones with a window library beside them, and the
  # ones named. None may reach the window layer through its declared links.
  k = split(plainExtra, q, " ")
  for (j = 1; j <= k; j++) plain[q[j]] = 1
  for (t in isTarget) if ((t "_forms") in isTarget) plain[t] = 1
  bad = 0
  for (t in plain) {
    if (!(t in isTarget)) continue
    for (d in isTarget) if ((t, d) in reach && (d == "platform_ui" || d ~ /_forms$/ || d == "shellui" || d == "platform_print" || d == "platform_db_grid")) {
      print "CMakeLists.txt: " t " is plain code but links " d; bad = 1
    }
    if (qt[t]) { print "CMakeLists.txt: " t " is plain code but links Qt"; bad = 1 }
  }
}
{
  file = $1; inc = $2
  dir = file; sub(/\/[^\/]*$/, "", dir)
  top = dir; sub(/^(src|tests)\//, "", top)
  if (!(top in target)) next
  self = target[top]
  if (file ~ /^tests\// && ((top "/forms") in target)) self = target[top "/forms"]
  if (inc ~ /^Q[A-Za-z]*$/ || inc ~ /^Qt[A-Za-z]*\//) {
    if (file ~ /^src\// && self in plain) { print file ": Qt header <" inc "> in " self ", which is plain code"; bad = 1 }
    else if (file ~ /^src\// && !(self in qt)) { print file ": Qt header <" inc "> in " self ", which links no Qt"; bad = 1 }
    next
  }
  if (inc == "calc/groups/group_formula.h" && file !~ /^src\/calc\/groups\// && file !~ /^tests\/calc\//) {
    print file ": includes \"" inc "\", which only the calculation groups include"; bad = 1
    next
  }
  if (file ~ /^src\// && self in plain && inc ~ /^platform\/ui\//) {
    print file ": includes \"" inc "\" of the window layer in " self ", which is plain code"; bad = 1
    next
  }
  idir = inc; if (idir !~ /\//) next
  sub(/\/[^\/]*$/, "", idir)
  if (!(idir in target)) next
  other = target[idir]
  if (other == self || (self, other) in reach) next
  if (file ~ /^tests\// && ((self, other) in below || other == "platform_ui")) next
  print file ": includes \"" inc "\" of " other ", which " self " does not depend on"
  bad = 1
}
END {
  if (bad) { print "check_includes: includes outside the declared folder graph (CMakeLists.txt)"; exit 1 }
  print "check_includes: every include follows the folder graph"
}' <<<"$includes"
