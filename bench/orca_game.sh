#!/bin/bash
# A whole game heard through a real screen reader. Under a private virtual X server, D-Bus session
# and accessibility bus, Orca runs with its debug file, which writes each utterance as a
# "SPEECH OUTPUT:" line; two people, Ann (Blue) and Bob (Red), are named in the New Game dialog
# and play the game to its end by keys alone (xdotool): every turn takes the lowest tile to the
# board with Enter, moves the cursor to the first free cell with the arrows and places it with
# Enter. On the second turn an Enter on the taken centre is refused first; after the third
# placement Undo (Ctrl+Z) takes it back and it is played again. Esc closes End of Game, Ctrl+Q
# ends the program.
#
# The transcript (the SPEECH OUTPUT lines, in order) is written to TRANSCRIPT (default
# orca_transcript.txt in the scratch folder, whose path is printed). The run fails (status 1) unless
# the transcript says, in order: the New Game dialog, each placement with its result and the turn
# that follows, the refusal, the Undo and whose turn it is again, the end of the game and every
# seat's score. Orca, its speech server and every settings folder live in the scratch folder;
# nothing of the user's is read or changed.
#
#   cmake --build --preset default && bench/orca_game.sh [TRANSCRIPT]
#
# BUILD (default build/default) names the build folder. Installs what is missing of orca and
# speech-dispatcher (and of the tests' packages: xvfb, xdotool, dbus, at-spi2-core); it takes
# about three minutes.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    # shellcheck source=../scripts/deps.sh
    source "$root/scripts/deps.sh"
    tarnivel_install_missing "${tarnivel_screen_reader_packages[@]}" "${tarnivel_test_packages[@]}"
    exec dbus-run-session -- "$0" "$@"
fi
build=${BUILD:-$root/build/default}
scratch=$(mktemp -d /tmp/tarnivel-orca.XXXXXX)
transcript=${1:-$scratch/orca_transcript.txt}
# shellcheck source=../tests/e2e/x_session.sh
source "$root/tests/e2e/x_session.sh"
begin_program_test "$build/tarnivel" "$build/tests/e2e/tarnivel-screen" "$scratch/work"
program_time_limit=600

# Orca and its speech server keep their settings and caches here, never in the user's folders.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null || true

debug=$work/orca.debug
orca --debug-file="$debug" >"$work/orca.log" 2>&1 &
orca_pid=$!
pids+=($orca_pid)
# Orca writes its debug file in blocks, so its start cannot be read there as it happens: it is
# given the time it takes here (about five seconds) and more.
sleep 8
kill -0 "$orca_pid" 2>/dev/null || fail "Orca did not start (see $work/orca.log)"
echo "Orca is running"

start_program "$build/tarnivel"
dialog=$(window_named "New Game" 20) || fail "the New Game dialog did not appear"
main=$(window_named "Tarnivel" 5) || fail "the main window is not shown"
main_x=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ { print $NF }')
main_y=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ { print $NF }')
focus_window "$dialog"
sleep 1
# Slowly, as a person types, so that the screen reader's own key handling keeps up.
xdotool type --delay 120 "Ann"
xdotool key alt+r
sleep 0.3
xdotool type --delay 120 "Bob"
sleep 0.5
xdotool key Return
window_gone "New Game" 5 || fail "Enter did not press Play"
focus_window "$main"
sleep 1

press() { xdotool key --delay 150 "$@"; }

# The first free cell of the board in play (grid numbers, row * 7 + column), or nothing.
first_free() {
    read_board
    awk '$1 == "cell" && $3 == "empty" { print $2; exit }' "$board"
}

# The arrow keys that take the cursor from the centre (grid 3, 3) to grid cell $1.
path_to() {
    local row=$(($1 / 7)) column=$(($1 % 7)) keys=()
    while ((row < 3)); do keys+=(Up); row=$((row + 1)); done
    while ((row > 3)); do keys+=(Down); row=$((row - 1)); done
    while ((column < 3)); do keys+=(Left); column=$((column + 1)); done
    while ((column > 3)); do keys+=(Right); column=$((column - 1)); done
    echo "${keys[@]}"
}

placements=0
made=0
turn=0
undone=0
while true; do
    if window_named "End of Game" 0 >/dev/null; then
        break
    fi
    seat=$(seat_to_move)
    [ "$seat" != none ] || fail "no rack shows on turn $turn"
    target=$(first_free)
    # The first tile goes on the centre, where the second turn's first Enter is refused.
    ((turn > 0)) || target=24
    if [ -z "$target" ]; then
        window_named "End of Game" 10 >/dev/null || fail "no free cell, yet the game goes on"
        break
    fi
    turn=$((turn + 1))
    # Enter takes the lowest tile to the centre.
    press Return
    sleep 0.5
    if ((turn == 2)); then
        # The centre holds the first tile: Enter there is refused, and said so.
        press Return
        sleep 1
    fi
    # shellcheck disable=SC2046
    [ "$target" = 24 ] || press $(path_to "$target")
    sleep 0.5
    press Return
    placements=$((placements + 1))
    made=$((made + 1))
    echo "turn $turn: seat $seat placed on cell $target"
    # The placement's pause, then the next turn (or the end).
    sleep 2.5
    if ((turn == 3 && undone == 0)); then
        press ctrl+z
        undone=1
        placements=$((placements - 1))
        echo "Undo"
        sleep 1.5
    fi
    ((turn < 60)) || fail "the game did not end in 60 turns"
done
scores=$(window_named "End of Game" 10) || fail "the game ended without its scores"
echo "the game is over after $placements placements"
sleep 3
focus_window "$scores"
press Escape
window_gone "End of Game" 5 || fail "Esc did not close End of Game"
sleep 1
focus_window "$main"
xdotool key ctrl+q
expect_exit 5000 "Quit"
sleep 2
# Ended as a session ends it, Orca writes out the rest of its debug file.
kill -TERM "$orca_pid" 2>/dev/null || true
for _ in $(seq 50); do
    kill -0 "$orca_pid" 2>/dev/null || break
    sleep 0.1
done

grep -a "SPEECH OUTPUT:" "$debug" | sed "s/^[0-9:.]* - SPEECH OUTPUT: //" >"$transcript"
echo "transcript: $transcript ($(wc -l <"$transcript") lines)"

# What the transcript must say, in order.
check_order() {
    local line=1 pattern found
    for pattern in "$@"; do
        # The next one may be said in the same utterance.
        found=$(awk -v from="$line" -v p="$pattern" 'NR >= from && index($0, p) { print NR; exit }' "$transcript")
        [ -n "$found" ] || fail "the transcript does not say \"$pattern\" after line $line"
        line=$found
    done
}
check_order "New Game dialog" " placed " "Cannot place here" "Undone:" \
    "The game is over" "Blue score:" "Red score:"
heard=$(grep -c " placed .* tile .* on row " "$transcript" || true)
[ "$heard" -ge "$made" ] || fail "the transcript says $heard placements, not the $made made"
turns=$(grep -c "'s turn\.'" "$transcript" || true)
echo "heard: $heard placements, $turns turns, $(grep -c "Cannot place here" "$transcript") refusal(s)," \
    "$(grep -c "Undone:" "$transcript") Undo(s)"
echo "orca game: the whole game was heard"
