# Sourced by the tests of the checks: compares the outcome of one case (the
# check's exit status and output) with the one expected, "pass" or a line
# the failure must show, and on a mismatch says so and sets failed=1.
expect_case() {
  local name=$1 expected=$2 rc=$3 out=$4
  if [ "$expected" = pass ]; then
    if [ "$rc" -ne 0 ]; then echo "FAIL: $name: the check failed:"; echo "$out"; failed=1; fi
  elif [ "$rc" -eq 0 ]; then
    echo "FAIL: $name: the check passed"; echo "$out"; failed=1
  elif ! grep -qF -- "$expected" <<<"$out"; then
    echo "FAIL: $name: expected \"$expected\" in:"; echo "$out"; failed=1
  fi
}
