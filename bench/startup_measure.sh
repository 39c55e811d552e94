#!/bin/bash
# Start-up time to the first dialog, and memory then, of the game against a bare Qt window that
# opens a dialog at start (bench/bare_window.cpp). Both start RUNS times (default 10), in turn,
# under a private virtual X server without a window manager. A start's time is the wall time from
# starting the program until its dialog's window is mapped; its memory is the program's resident
# set (VmRSS) half a second later, with the dialog drawn (the set at the map itself is shown
# too). Prints each start, the medians and the game's ratios to the bare window, and ends with
# status 1 when a ratio exceeds LIMIT.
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

# Prints "MS KIB-AT-MAP KIB-DRAWN" for one start of program $2 until it maps window $1.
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
row() { printf '%-7s %9s %11s %11s %9s %11s %11s\n' "$@"; }
row start "game ms" "KiB mapped" "KiB drawn" "bare ms" "KiB mapped" "KiB drawn"
for run in $(seq "$runs"); do
    measure "$dialog" "$game" >>"$work/game"
    measure "Bare Dialog" "$bare" >>"$work/bare"
    # shellcheck disable=SC2046,SC2086
    row "$run" $(tail -n1 "$work/game") $(tail -n1 "$work/bare")
done

column() { cut -d' ' -f"$1" "$work/$2" | median; }
row median "$(column 1 game)" "$(column 2 game)" "$(column 3 game)" \
    "$(column 1 bare)" "$(column 2 bare)" "$(column 3 bare)"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
time_ratio=$(ratio "$(column 1 game)" "$(column 1 bare)")
rss_ratio=$(ratio "$(column 3 game)" "$(column 3 bare)")
echo "start-up to the dialog: ${time_ratio}x the bare window (limit ${limit}x)"
echo "memory with the dialog shown: ${rss_ratio}x the bare window (limit ${limit}x)"
awk -v t="$time_ratio" -v m="$rss_ratio" -v l="$limit" 'BEGIN { exit (t > l || m > l) }' || {
    echo "FAIL: a ratio exceeds ${limit}x" >&2
    exit 1
}
