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

# Runs every case of the array `cases` ("name|file|edit|expected") on a
# fresh tree of its own (make_tree DIR, a git checkout there) with one file
# changed: "write:TEXT" writes the file anew, anything else is a sed -E
# script run on it. The check is scripts/CHECK of the tree; the last line
# says every case went as expected.
run_edit_cases() {
  local check=$1 c name file edit expected t out rc n=0
  for c in "${cases[@]}"; do
    IFS='|' read -r name file edit expected <<<"$c"
    n=$((n + 1))
    t="$scratch/$n"
    make_tree "$t"
    if [ -n "$file" ]; then
      mkdir -p "$(dirname "$t/$file")"
      case "$edit" in
        write:*) printf '%b\n' "${edit#write:}" >"$t/$file" ;;
        *) sed -i -E "$edit" "$t/$file" ;;
      esac
    fi
    git -C "$t" init -q && git -C "$t" add -A
    out=$(bash "$t/scripts/$check" 2>&1); rc=$?
    expect_case "$name" "$expected" $rc "$out"
  done
  [ $failed -eq 0 ] && echo "${check%.sh}_test: every case as expected"
}
