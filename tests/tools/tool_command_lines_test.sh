#!/usr/bin/env bash
# The command line every tool shares: --help on standard output with status 0, --version as
# "NAME VERSION", and an unknown option refused with one line on standard error and status 2.
# usage: tool_command_lines_test.sh VERSION WORK_DIR TOOL...
set -u
version=$1
work=$2
shift 2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work"
for tool in "$@"; do
    name=$(basename "$tool")
    for option in --help -h; do
        "$tool" "$option" >"$work/out" 2>"$work/err"
        status=$?
        [ "$status" -eq 0 ] || fail "$name $option: status $status"
        [ ! -s "$work/err" ] || fail "$name $option wrote to standard error: $(cat "$work/err")"
        head -n1 "$work/out" | grep -q "^Usage: .*$name \[options\]" ||
            fail "$name $option: $(head -n1 "$work/out")"
        grep -q -- '--version' "$work/out" || fail "$name $option does not list --version"
    done
    "$tool" --version >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 0 ] && [ "$(cat "$work/out")" = "$name $version" ] && [ ! -s "$work/err" ] ||
        fail "$name --version: status $status, '$(cat "$work/out")'"
    "$tool" --no-such-option >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 2 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" -eq 1 ] ||
        fail "$name --no-such-option: status $status, '$(cat "$work/err")'"
done
rm -rf "$work"
echo "tool command lines: all checks passed"
