#!/bin/bash
# Start-up to the first dialog of the game against a lean Qt window that opens a plain dialog at
# start (bench/bare_window.cpp): instructions, processor time and memory. Both start RUNS times
# (default 10), in turn, under a private virtual X server without a window manager. A start's
# time is the wall time from starting the program until its dialog's window is mapped, its
# processor time what all its threads had used by then, its memory the program's resident set
# (VmRSS) half a second later, with the dialog drawn (the set at the map itself is shown too).
# Where valgrind is installed, each program also starts once under callgrind, which counts the
# instructions it runs until it is ended half a second after the map. Prints each start, the
# medians and the game's ratios to the bare window, and ends with status 1 when a ratio of
# instructions, processor time or memory exceeds LIMIT.
#
#   cmake --build --preset default && bench/startup_measure.sh [RUNS]
#
# BUILD (default build/default) names the build folder, LIMIT (default 1.2) the highest ratio
# accepted, DIALOG (default "New Game") the game's dialog title in the environment's language.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BUILD:-$root/build/default}
runs=${1:-10}
limit=${LIMIT:-1.2}
dialog=${DIALOG:-New Game}
game=$build/tarnivel
bare=$build/bench/tarnivel_bare_window
timer=$build/bench/tarnivel_map_timer
for program in "$game" "$bare" "$timer"; do
    [ -x "$program" ] || { echo "no $program: build the default preset first" >&2; exit 2; }
done

work=$(mktemp -d)
# shellcheck disable=SC2034  # fail in x_session.sh would take a picture of the screen with it
checker=:
# shellcheck source-path=SCRIPTDIR/.. source=tests/e2e/x_session.sh
. "$root/tests/e2e/x_session.sh"
trap 'cleanup; rm -rf "$work"' EXIT
start_x_session
# Both programs start from the same empty settings.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME"

# Prints "MS KIB-AT-MAP KIB-DRAWN PROCESSOR-MS" for one start of program $2 until it maps window $1.
measure() {
    "$timer" "$1" "$2" 2>>"$work/timer.log" || fail "$(cat "$work/timer.log")"
}

median() {
    sort -n | awk '{ v[NR] = $1 }
        END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One start of each before measuring, so that both run from a warm file cache.
measure "$dialog" "$game" >/dev/null
measure "Bare Dialog" "$bare" >/dev/null

: >"$work/game"
: >"$work/bare"
row() { printf '%-7s %9s %9s %11s %11s %9s %9s %11s %11s\n' "$@"; }
row start "game ms" "cpu ms" "KiB mapped" "KiB drawn" "bare ms" "cpu ms" "KiB mapped" "KiB drawn"
for run in $(seq "$runs"); do
    measure "$dialog" "$game" >>"$work/game"
    measure "Bare Dialog" "$bare" >>"$work/bare"
    # shellcheck disable=SC2046,SC2086
    row "$run" $(awk '{ print $1, $4, $2, $3 }' <(tail -n1 "$work/game")) \
        $(awk '{ print $1, $4, $2, $3 }' <(tail -n1 "$work/bare"))
done

column() { cut -d' ' -f"$1" "$work/$2" | median; }
row median "$(column 1 game)" "$(column 4 game)" "$(column 2 game)" "$(column 3 game)" \
    "$(column 1 bare)" "$(column 4 bare)" "$(column 2 bare)" "$(column 3 bare)"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
time_ratio=$(ratio "$(column 1 game)" "$(column 1 bare)")
cpu_ratio=$(ratio "$(column 4 game)" "$(column 4 bare)")
rss_ratio=$(ratio "$(column 3 game)" "$(column 3 bare)")
# Instructions: callgrind's count of one start of each, to half a second after the map.
instructions() {
    "$timer" "$1" "$(command -v valgrind)" --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$2" \
        >/dev/null 2>"$work/callgrind.log" || fail "$(cat "$work/callgrind.log")"
    awk '/^summary:/ { print $2 }' "$work/callgrind.out"
}
instruction_ratio=0
if command -v valgrind >/dev/null; then
    game_instructions=$(instructions "$dialog" "$game")
    bare_instructions=$(instructions "Bare Dialog" "$bare")
    instruction_ratio=$(ratio "$game_instructions" "$bare_instructions")
    echo "instructions to the dialog: ${instruction_ratio}x the bare window" \
        "($game_instructions against $bare_instructions; limit ${limit}x)"
else
    echo "instructions to the dialog: not counted (no valgrind)"
fi
echo "processor time to the dialog: ${cpu_ratio}x the bare window (limit ${limit}x)"
echo "wall time to the dialog: ${time_ratio}x the bare window"
echo "memory with the dialog shown: ${rss_ratio}x the bare window (limit ${limit}x)"
awk -v i="$instruction_ratio" -v t="$cpu_ratio" -v m="$rss_ratio" -v l="$limit" \
    'BEGIN { exit (i > l || t > l || m > l) }' || {
    echo "FAIL: a ratio exceeds ${limit}x" >&2
    exit 1
}
