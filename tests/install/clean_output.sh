#!/usr/bin/env bash
# Runs a validator and passes only when it succeeds and says nothing but its own success line:
# a warning, a hint or an error fails the test.
# usage: clean_output.sh SUCCESS-LINE-PATTERN COMMAND [ARGUMENT...]
set -u
pattern=$1
shift
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
[ "$status" -eq 0 ] || exit 1
remaining=$(printf '%s\n' "$output" | grep -v -E "$pattern" | grep -v '^$' || true)
[ -z "$remaining" ]
