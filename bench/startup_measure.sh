#!/bin/bash
# Start-up time to the first dialog, and memory then, of the game against a bare Qt window that
# opens a dialog at start (bench/bare_window.cpp). Both run RUNS times (default 10), in turn,
# under a private virtual X server without a window manager. A run's time is the wall time from
# starting the program until its dialog's window is mapped; its memory is the program's
# resident set (VmRSS) read as soon as the dialog shows. Prints each run, the medians and the
# game's ratios to the bare window, and ends with status 1 when a ratio exceeds LIMIT (1.2).
#
#   cmake --build --preset default && bench/startup_measure.sh [RUNS]
#
# BUILD (default build/default) names the build folder, LIMIT the highest ratio accepted.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BUILD:-$root/build/default}
runs=${1:-10}
limit=${LIMIT:-1.2}
game=$build/tarnivel
bare=$build/bench/tarnivel_bare_window
for program in "$game" "$bare"; do
    [ -x "$program" ] || { echo "no $program: build the default preset first" >&2; exit 2; }
done

work=$(mktemp -d)
checker=:
# shellcheck source=../tests/e2e/x_session.sh
. "$root/tests/e2e/x_session.sh"
trap 'cleanup; rm -rf "$work"' EXIT
start_x_session
# Both programs start from the same empty settings.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME"

# Starts program $1 and waits until its window called exactly $2 is mapped, polling every few
# milliseconds; prints the milliseconds that took and the program's resident set in KiB then,
# and ends the program.
measure() {
    local started id ms rss pid
    started=$(date +%s%N)
    "$1" >>"$work/program.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    while :; do
        id=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && break
        kill -0 "$pid" 2>/dev/null || fail "$1 ended before its \"$2\" dialog showed"
        [ $(($(date +%s%N) - started)) -lt 30000000000 ] || fail "$1 showed no \"$2\" in 30 s"
        sleep 0.002
    done
    ms=$((($(date +%s%N) - started) / 1000000))
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$ms $rss"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One start of each before measuring, so that both run from a warm file cache.
measure "$game" "New Game" >/dev/null
measure "$bare" "Bare Dialog" >/dev/null

: >"$work/game"
: >"$work/bare"
printf '%-4s %14s %14s %14s %14s\n' run "game ms" "game KiB" "bare ms" "bare KiB"
for run in $(seq "$runs"); do
    read -r game_ms game_kib < <(measure "$game" "New Game")
    read -r bare_ms bare_kib < <(measure "$bare" "Bare Dialog")
    echo "$game_ms $game_kib" >>"$work/game"
    echo "$bare_ms $bare_kib" >>"$work/bare"
    printf '%-4s %14s %14s %14s %14s\n' "$run" "$game_ms" "$game_kib" "$bare_ms" "$bare_kib"
done

game_time=$(cut -d' ' -f1 "$work/game" | median)
game_rss=$(cut -d' ' -f2 "$work/game" | median)
bare_time=$(cut -d' ' -f1 "$work/bare" | median)
bare_rss=$(cut -d' ' -f2 "$work/bare" | median)
time_ratio=$(awk -v a="$game_time" -v b="$bare_time" 'BEGIN { printf "%.2f", a / b }')
rss_ratio=$(awk -v a="$game_rss" -v b="$bare_rss" 'BEGIN { printf "%.2f", a / b }')
printf '%-4s %14s %14s %14s %14s\n' median "$game_time" "$game_rss" "$bare_time" "$bare_rss"
echo "start-up to the dialog: ${time_ratio}x the bare window (limit ${limit}x)"
echo "memory with the dialog shown: ${rss_ratio}x the bare window (limit ${limit}x)"
awk -v t="$time_ratio" -v m="$rss_ratio" -v l="$limit" 'BEGIN { exit (t > l || m > l) }' || {
    echo "FAIL: a ratio exceeds ${limit}x" >&2
    exit 1
}
