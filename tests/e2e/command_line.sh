#!/usr/bin/env bash
# The program's command line, as GNU programs have it: --help and --version answer on standard
# output with status 0 and need no display; any other option, and a second file, is refused on
# standard error with status 2 before any window opens; a file argument opens that game, after
# "--" even when its name starts with a dash.
#
# usage: command_line.sh TARNIVEL SCREEN_CHECKER WORK_DIR SELFPLAY VERSION
set -euo pipefail

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
selfplay=$4
version=$5
program=$1
work=$3
rm -rf "$work" && mkdir -p "$work"

# Without any display: nothing here may need one.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$program" "$@"; }

for option in --help -h; do
    status=0
    headless "$option" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 0 ] || fail "tarnivel $option: status $status, $(cat "$work/err")"
    [ ! -s "$work/err" ] || fail "tarnivel $option wrote to standard error: $(cat "$work/err")"
    head -n1 "$work/out" | grep -qx 'Usage: tarnivel \[OPTION\]\.\.\. \[FILE\]' ||
        fail "tarnivel $option: $(head -n1 "$work/out")"
    grep -q -- '--version' "$work/out" || fail "tarnivel $option does not list --version"
done
status=0
headless --version >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] && [ "$(head -n1 "$work/out")" = "tarnivel $version" ] && [ ! -s "$work/err" ] ||
    fail "tarnivel --version: status $status, '$(head -n1 "$work/out")'"
echo "--help and --version answer without a display"

# Each refused command line: "ARGUMENTS|what standard error names".
while IFS='|' read -r arguments named; do
    status=0
    # shellcheck disable=SC2086  # the arguments are split on purpose
    headless $arguments >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "tarnivel $arguments: status $status, not 2"
    [ ! -s "$work/out" ] || fail "tarnivel $arguments wrote to standard output: $(cat "$work/out")"
    grep -q "^tarnivel: .*'$named'" "$work/err" ||
        fail "tarnivel $arguments: standard error says '$(cat "$work/err")'"
done <<'CASES'
--no-such-option|--no-such-option
-x|-x
--help=yes|--help=yes
--versio|--versio
-platform offscreen|-platform
one.tarnivel two.tarnivel|two.tarnivel
-- one.tarnivel two.tarnivel|two.tarnivel
CASES
echo "other options and a second file are refused with status 2"

# A file still opens a game: a finished one shows its End of Game table at start.
"$selfplay" --games 1 --seed 7 --log "$work/-finished.tarnivel" >/dev/null ||
    fail "tarnivel-selfplay did not write a game"
cp -- "$work/-finished.tarnivel" "$work/finished.tarnivel"
start_x_session
for arguments in "$work/finished.tarnivel" "-- $work/-finished.tarnivel"; do
    # shellcheck disable=SC2086
    start_program "$program" $arguments
    window_named "End of Game" 20 >/dev/null || fail "tarnivel $arguments did not open the game"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
done
echo "a file argument opens the game, after -- too"
echo "command line: all checks passed"
