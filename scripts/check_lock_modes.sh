#!/usr/bin/env bash
# Fails when a program of the product carries a test mode of its locks: the
# tests fail the area's lock and the single-copy guard from outside, by a
# flock and an fcntl of their own (tests/support/failing_locks) linked into
# the test programs alone, so the product's programs hold neither that
# interposer nor a switch of the lock classes for tests.
#
#   scripts/check_lock_modes.sh [BUILD_DIR]      (default: build; after the build)
#
# It reads the symbols of the built programs (nm -C of BUILD_DIR/app/varnel/
# varnel and BUILD_DIR/app/tellam/tellam) and names, program by program:
#   - a definition of flock, fcntl or fcntl64 (a program that defines one
#     takes the place of the C library's for all its locks), or of the
#     interposer's switches (varnel_fail_...);
#   - a member of sys::FolderLock or sys::SingleInstance whose name ends in
#     ForTest, and the state such a switch kept (sys::...::failingLock...).
# A program without symbols to read (stripped, or not built) fails too: the
# check cannot say it holds none.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
bad=0
for program in "$dir/app/varnel/varnel" "$dir/app/tellam/tellam"; do
  if [ ! -f "$program" ]; then
    echo "check_lock_modes: $program is missing (build first)"
    bad=1
    continue
  fi
  symbols=$(nm -C -- "$program" 2>/dev/null || true)
  if ! grep -q ' [Tt] main$' <<<"$symbols"; then
    echo "check_lock_modes: $program has no symbols to read (stripped?)"
    bad=1
    continue
  fi
  found=$(awk -v program="$program" '
    # A defined symbol: "ADDRESS TYPE NAME"; an undefined one has no address.
    NF >= 3 && $2 != "U" && $2 != "w" && $2 != "v" {
      name = $0; sub(/^[^ ]+ [^ ]+ /, "", name)
      if (name == "flock" || name == "fcntl" || name == "fcntl64")
        print "  " program " defines " name " (the test programs'\'' lock interposer)"
      else if (name ~ /^varnel_fail_/)
        print "  " program " defines " name " (a switch of the test programs'\'' lock interposer)"
    }
    {
      name = $0; sub(/^([^ ]+ )?[^ ]+ /, "", name)
      if (name ~ /^sys::(FolderLock|SingleInstance)::[A-Za-z_0-9]*ForTest\(/ ||
          name ~ /^sys::\(anonymous namespace\)::failing[A-Za-z]*Locks?\(\)/)
        print "  " program " holds " name " (a test mode of its locks)"
    }' <<<"$symbols")
  if [ -n "$found" ]; then
    echo "$found"
    bad=1
  fi
done
if [ $bad -ne 0 ]; then
  echo "check_lock_modes: a program of $dir carries a test mode of its locks, or cannot be read"
  exit 1
fi
echo "check_lock_modes: varnel and tellam of $dir define no flock or fcntl and hold no test mode of their locks"
