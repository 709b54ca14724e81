#!/usr/bin/env bash
# A program answers --help and --version with exit code 0, even with no
# display, and turns an unknown option down with one line naming it, then the
# usage, on standard error, and exit code USAGE_CODE.
#   check_command_line.sh PROGRAM VERSION USAGE_CODE
set -uo pipefail
program=$1 version=$2 usage_code=$3
name=$(basename "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $name: $*"; exit 1; }

for help in --help -h; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" $help >"$work/out" 2>"$work/err" \
    || fail "$help exits $?: $(cat "$work/err")"
  grep -qi "^usage: $name " "$work/out" || fail "$help prints no usage line: $(head -3 "$work/out")"
  grep -q -- "--version" "$work/out" || fail "$help does not name --version"
done
for v in --version -v; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" $v >"$work/out" 2>"$work/err" \
    || fail "$v exits $?: $(cat "$work/err")"
  [ "$(cat "$work/out")" = "$name $version" ] || fail "$v prints '$(cat "$work/out")', not '$name $version'"
done

# Qt complains of a missing runtime folder before anything of ours.
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen "$program" --no-such-option >"$work/out" 2>"$work/err"
code=$?
[ "$code" -eq "$usage_code" ] || fail "an unknown option exits $code, not $usage_code"
[ -s "$work/out" ] && fail "an unknown option prints on standard output: $(cat "$work/out")"
[ "$(wc -l <"$work/err")" -eq 2 ] || fail "an unknown option prints not two lines: $(cat "$work/err")"
head -1 "$work/err" | grep -q "^$name: .*no-such-option" || fail "the first line does not name the option: $(head -1 "$work/err")"
sed -n 2p "$work/err" | grep -qi "^usage: $name " || fail "the second line is not the usage: $(sed -n 2p "$work/err")"
exit 0
