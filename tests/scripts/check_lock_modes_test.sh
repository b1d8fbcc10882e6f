#!/usr/bin/env bash
# The check of the locks' test modes on small builds of their own: two tiny
# programs compiled here with the program's C++ compiler (the argument) and
# put where the check reads varnel and tellam. Each case gives varnel one
# snippet (tellam stays plain) and expects the check to pass, or to fail
# naming what it names.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script="$here/../../scripts/check_lock_modes.sh"
source "$here/expect_case.sh"
cxx=${1:?usage: check_lock_modes_test.sh CXX_COMPILER}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The snippets, each a whole program: the C library's locks only called; the
# lock class with a switch for tests (kept from being dropped by its use);
# a program of its own flock, or fcntl; the interposer's switch.
calls='#include <fcntl.h>
#include <sys/file.h>
int main(int argc, char**) { return flock(argc, LOCK_EX) + fcntl(argc, F_GETFL); }'
mode='namespace sys { namespace { int& failingLock() { static int e = 0; return e; } }
struct SingleInstance { static void failLockForTest(int error); };
void SingleInstance::failLockForTest(int error) { failingLock() = error; } }
int main(int argc, char**) { sys::SingleInstance::failLockForTest(argc); return 0; }'
own_flock='extern "C" int flock(int, int) { return 0; }
int main() { return 0; }'
own_fcntl='extern "C" int fcntl(int, int, ...) { return 0; }
int main() { return 0; }'
switch='extern "C" void varnel_fail_instance_locks(int) {}
int main() { return 0; }'

compile() {
  local text=$1 out=$2
  mkdir -p "${out%/*}"
  "$cxx" -O1 -x c++ -o "$out" - <<<"$text" || { echo "FAIL: the snippet does not compile"; failed=1; }
}

# name | varnel's snippet (a variable above) | strip it | expected (pass, or
# a line the failure shows)
cases=(
  "calls of the C library's locks|calls|no|pass"
  "a switch of the lock class for tests|mode|no|varnel holds sys::SingleInstance::failLockForTest(int)"
  "the state a switch keeps|mode|no|varnel holds sys::(anonymous namespace)::failingLock()"
  "a flock of its own|own_flock|no|varnel defines flock"
  "an fcntl of its own|own_fcntl|no|varnel defines fcntl"
  "the interposer's switch|switch|no|varnel defines varnel_fail_instance_locks"
  "a stripped program|calls|yes|has no symbols to read"
)

failed=0
compile "$calls" "$scratch/tellam"
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r name snippet strip expected <<<"$c"
  n=$((n + 1))
  t="$scratch/$n"
  compile "${!snippet}" "$t/app/varnel/varnel"
  [ "$strip" = yes ] && strip "$t/app/varnel/varnel"
  mkdir -p "$t/app/tellam" && cp "$scratch/tellam" "$t/app/tellam/tellam"
  out=$(bash "$script" "$t" 2>&1); rc=$?
  expect_case "$name" "$expected" $rc "$out"
done
# A program not built.
rm "$scratch/1/app/tellam/tellam"
out=$(bash "$script" "$scratch/1" 2>&1); rc=$?
expect_case "a program not built" "tellam is missing" $rc "$out"
[ $failed -eq 0 ] && echo "check_lock_modes_test: every case as expected"
exit $failed
