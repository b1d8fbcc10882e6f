#!/usr/bin/env bash
# The manifest of the build's sample data area (build/app/varnel/2019b6, the
# area scripts/run.sh gives the user): the SHA-256 of every file in it, as
# the build wrote them.
#
#   scripts/sample_area_manifest.sh write AREA MANIFEST   (the build, after writing the area)
#   scripts/sample_area_manifest.sh check AREA MANIFEST   (scripts/test.sh, after the tests)
#
# "check" fails when a file of the area was changed, removed or added since
# (no test or benchmark may open that area: the program takes its lock and
# writes into it), and names each such file; a lock file left there is shown
# with what it says of the program that took it.
set -euo pipefail
mode=$1 area=$2 manifest=$3

hashes() {
  (cd "$area" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
}

case "$mode" in
  write)
    hashes >"$manifest.tmp"
    mv "$manifest.tmp" "$manifest" ;;
  check)
    if [ ! -f "$manifest" ]; then
      echo "sample area check: $manifest is missing (build first)"
      exit 1
    fi
    # A line is the hash, two blanks and the name (a name sha256sum had to
    # escape has a "\" before the hash).
    differences=$(hashes | LC_ALL=C awk '
      function name(line) { return substr(line, substr(line, 1, 1) == "\\" ? 70 : 69) }
      function hash(line) { return line ~ /^\\/ ? substr(line, 2, 64) : substr(line, 1, 64) }
      NR == FNR { was[name($0)] = hash($0); next }
      {
        n = name($0)
        if (!(n in was)) print "  added: " n
        else if (was[n] != hash($0)) print "  changed: " n
        seen[n] = 1
      }
      END { for (n in was) if (!(n in seen)) print "  removed: " n }' "$manifest" - | LC_ALL=C sort -k 2)
    if [ -n "$differences" ]; then
      echo "sample area check: $area is not as the build wrote it ($manifest):"
      echo "$differences"
      if [ -f "$area/VARNEL.LCK" ]; then
        echo "  VARNEL.LCK names the program that took the area's lock (folder, computer, process):"
        tr '\0' '\n' <"$area/VARNEL.LCK" | sed '/^$/d; s/^/    /'
      fi
      echo "  A test or benchmark opened the area (or a program was run on it). To write it anew:"
      echo "  rm -rf '$area' && cmake --build '$(dirname "$manifest")' --target sample_data_area"
      exit 1
    fi
    echo "sample area check: $area is as the build wrote it" ;;
  *)
    echo "usage: $0 write|check AREA MANIFEST" >&2
    exit 2 ;;
esac
