#!/bin/bash
# How soon the game answers assistive technology during a placement's two-second pause. Under a
# private virtual X server and D-Bus session with the accessibility bus running, two people are
# named, the first places a tile with two Enters, and for the 1.7 s that follow the game's root
# accessible is asked for its first child (AT-SPI GetChildAtIndex, through gdbus) again and
# again. Prints the time of one query outside the pause, the count of queries in it and the
# slowest, and ends with status 1 when that one took longer than LIMIT milliseconds (default
# 100). Each time includes starting gdbus, a few milliseconds.
#
#   cmake --build --preset default && dbus-run-session -- bench/pause_queries.sh
#
# BUILD (default build/default) names the build folder.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BUILD:-$root/build/default}
limit=${LIMIT:-100}
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "run under dbus-run-session" >&2; exit 2; }
# shellcheck source=../tests/e2e/x_session.sh
source "$root/tests/e2e/x_session.sh"
begin_program_test "$build/tarnivel" "$build/tests/e2e/tarnivel-screen" "$(mktemp -d)"

start_accessibility_bus || fail "the accessibility bus did not start"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_program "$program"
dialog=$(window_named "New Game" 20) || fail "the New Game dialog did not appear"
main=$(window_named "Tarnivel" 5) || fail "the main window is not shown"
name_ann_and_bob "$dialog" "naming"

find_accessible_program
name=$(accessible_name /org/a11y/atspi/accessible/root)
[ "$name" = "(<'tarnivel'>,)" ] || fail "the accessibility bus names $name, not the game"
# Milliseconds that one query takes.
query() {
    local start
    start=$(date +%s%N)
    gdbus call --timeout 5 --address "$bus" --dest "$app" \
        --object-path /org/a11y/atspi/accessible/root \
        --method org.a11y.atspi.Accessible.GetChildAtIndex 0 >/dev/null ||
        fail "a query went unanswered"
    echo $((($(date +%s%N) - start) / 1000000))
}
echo "outside the pause: $(query) ms"

focus_window "$main"
xdotool key --delay 60 Return Return
start=$(date +%s%N)
count=0
slowest=0
while [ $((($(date +%s%N) - start) / 1000000)) -lt 1700 ]; do
    took=$(query)
    count=$((count + 1))
    ((took > slowest)) && slowest=$took
done
echo "in the pause: $count queries, the slowest $slowest ms"
xdotool key ctrl+q
expect_exit 2000 "Quit"
((slowest <= limit)) || { echo "slower than $limit ms" >&2; exit 1; }
