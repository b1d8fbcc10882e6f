#!/usr/bin/env bash
# Fails when a compile line of a build lacks the flags its build type
# promises, so that a build that silently lost its optimisation (an empty
# cache entry, a flag set after project(), a later -O0) is caught before its
# tests and its program are taken for the optimised ones.
#
#   scripts/check_build_flags.sh [BUILD_DIR]      (default: build)
#
# The build type is read from BUILD_DIR/CMakeCache.txt. What it promises:
# for Quick, the defaults CMakeLists.txt gives CMAKE_C_FLAGS_QUICK and
# CMAKE_CXX_FLAGS_QUICK (read from there, not from the cache, which is what
# is checked), which must themselves optimise (-O1, -O2, -O3, -Os, -Oz or
# -O; not -O0, -Og, -Ofast or none), since a fresh configure takes them as
# they are; for CMake's own types, CMake's flags for GCC and Clang. Every
# command of BUILD_DIR/compile_commands.json must hold each promised flag,
# its last -O flag must be the promised one (a later -O overrides it), and
# a macro a promised -D defines must not be undefined after it (a later
# -UNDEBUG or -U NDEBUG turns the assertions back on). Options handed to the
# preprocessor (-Wp,-UNDEBUG, -Wp,-U,NDEBUG, -Xpreprocessor -UNDEBUG) count
# as the options they hand on.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
commands=$dir/compile_commands.json
cache=$dir/CMakeCache.txt
for f in "$commands" "$cache"; do
  if [ ! -f "$f" ]; then
    echo "check_build_flags: $f is missing (configure $dir first)"
    exit 1
  fi
done

type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$cache")
# The default value of a cache entry CMakeLists.txt sets: set(NAME "value" CACHE ...).
promised_in_lists() {
  sed -n "s/^set($1 \"\\([^\"]*\\)\" CACHE.*/\\1/p" CMakeLists.txt | head -n 1
}
case "$type" in
  Quick)
    c_flags=$(promised_in_lists CMAKE_C_FLAGS_QUICK)
    cxx_flags=$(promised_in_lists CMAKE_CXX_FLAGS_QUICK) ;;
  RelWithDebInfo) c_flags="-O2 -g -DNDEBUG"; cxx_flags=$c_flags ;;
  Release) c_flags="-O3 -DNDEBUG"; cxx_flags=$c_flags ;;
  Debug) c_flags="-g"; cxx_flags=$c_flags ;;
  *)
    echo "check_build_flags: $dir has build type '$type', which promises no flags here"
    exit 1 ;;
esac
if [ -z "$cxx_flags" ]; then
  echo "check_build_flags: no flags found for the build type $type in CMakeLists.txt"
  exit 1
fi
# The Quick build is the optimised one the tests and the program are taken
# for: its flags in CMakeLists.txt must say so.
if [ "$type" = Quick ]; then
  for promised in "C:$c_flags" "C++:$cxx_flags"; do
    o=$(tr ' ' '\n' <<<"${promised#*:}" | grep '^-O' | tail -n 1 || true)
    case "$o" in
      -O | -O1 | -O2 | -O3 | -Os | -Oz) ;;
      *)
        echo "check_build_flags: CMakeLists.txt gives the Quick build's ${promised%%:*} flags \"${promised#*:}\": optimisation ${o:-none}, not one of -O1, -O2, -O3, -Os, -Oz"
        exit 1 ;;
    esac
  done
fi

awk -v cFlags="$c_flags" -v cxxFlags="$cxx_flags" -v type="$type" -v dir="$dir" '
# The command as the compiler proper sees its options: what -Wp,A,B and
# -Xpreprocessor A hand to the preprocessor stands as A B of its own.
function handedOn(cmd,    n, t, i, out, parts, k, m) {
  n = split(cmd, t, /[ \t]+/); out = ""
  for (i = 1; i <= n; i++) {
    if (index(t[i], "-Wp,") == 1) {
      m = split(substr(t[i], 5), parts, ",")
      for (k = 1; k <= m; k++) out = out " " parts[k]
    } else if (t[i] == "-Xpreprocessor" && i < n) {
      out = out " " t[++i]
    } else out = out " " t[i]
  }
  return substr(out, 2)
}
function lastO(cmd,    n, t, i, o) {
  n = split(cmd, t, /[ \t]+/); o = ""
  for (i = 1; i <= n; i++) if (t[i] ~ /^-O/) o = t[i]
  return o
}
# The last flag of the command that defines or undefines macro `name`
# (-Dname, -Dname=v, -D name, -Uname, -U name): "-D", "-U" or "" for none.
function lastMacro(cmd, name,    n, t, i, s) {
  n = split(cmd, t, /[ \t]+/); s = ""
  for (i = 1; i <= n; i++) {
    if (t[i] == "-D" name || index(t[i], "-D" name "=") == 1) s = "-D"
    else if (t[i] == "-U" name) s = "-U"
    else if ((t[i] == "-D" || t[i] == "-U") && i < n && (t[i + 1] == name || index(t[i + 1], name "=") == 1)) {
      s = t[i]; i++
    }
  }
  return s
}
function check(cmd, file,    want, n, w, i, missing, undone, name, o, wantO) {
  cmd = handedOn(cmd)
  want = file ~ /\.c$/ ? cFlags : cxxFlags
  n = split(want, w, / +/); missing = ""; undone = ""; wantO = ""
  for (i = 1; i <= n; i++) {
    if (w[i] ~ /^-O/) wantO = w[i]
    if (index(" " cmd " ", " " w[i] " ") == 0) missing = missing " " w[i]
    else if (w[i] ~ /^-D[A-Za-z_]/) {
      name = substr(w[i], 3); sub(/=.*/, "", name)
      if (lastMacro(cmd, name) != "-D") undone = undone " " w[i]
    }
  }
  o = lastO(cmd)
  if (missing == "" && undone == "" && (wantO == "" || o == wantO)) return
  if (++bad <= 10) {
    msg = "  " file ": "; sep = ""
    if (missing != "") { msg = msg "lacks" missing; sep = "; " }
    if (undone != "") { msg = msg sep "undefines later" undone; sep = "; " }
    if (wantO != "" && o != wantO) msg = msg sep "optimisation " (o == "" ? "none" : o) ", not " wantO
    print msg
  }
}
/"command":/ { cmd = $0; sub(/^[^:]*: *"/, "", cmd); sub(/",? *$/, "", cmd); have = 1 }
/"file":/ && have {
  file = $0; sub(/^[^:]*: *"/, "", file); sub(/",? *$/, "", file)
  lines++; check(cmd, file); have = 0
}
END {
  if (lines == 0) { print "check_build_flags: no compile commands in " dir "/compile_commands.json"; exit 1 }
  if (bad) {
    if (bad > 10) print "  … and " bad - 10 " more"
    print "check_build_flags: " bad " of " lines " compile lines of " dir " (" type ") lack or undo its flags: C++ \"" cxxFlags "\", C \"" cFlags "\""
    exit 1
  }
  print "check_build_flags: every compile line of " dir " (" type ") has \"" cxxFlags "\""
}' "$commands"
