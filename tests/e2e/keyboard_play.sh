#!/usr/bin/env bash
# The real program under a virtual X server, played from the keyboard alone: two people are
# named in the New Game dialog and each plays two turns with real key presses (xdotool key),
# turning tiles, moving the board cursor and placing; the screen must show each tile exactly,
# its preview under the cursor before Enter and the placed tile after it.
#
# usage: keyboard_play.sh TARNIVEL SCREEN_CHECKER WORK_DIR [openbox]
#   openbox: the same under the openbox window manager
set -euo pipefail

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_program_test "$1" "$2" "$3"

if [ "${4:-}" = openbox ]; then
    start_window_manager
fi

start_program "$program"
dialog=$(window_named "New Game" 20) || fail "the New Game dialog did not appear"
main=$(window_named "Tarnivel" 5) || fail "the main window is not shown"

# The dialog opens with the focus in Blue's box.
name_ann_and_bob "$dialog" "naming"
echo "Ann (Blue) and Bob (Red) named and Play pressed from the keyboard"

# The main window's own top-left corner on the screen. (xdotool counts a window manager's frame
# twice there; xwininfo does not.)
main_x=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ { print $NF }')
main_y=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ { print $NF }')
wait_for_turn_of() { wait_until 10 is_to_move "$1"; }

# Keys are sent to the main window, which has the keyboard since the dialog closed.
press() {
    xdotool key --delay 60 "$@"
}

# Whether cell $1 shows picture $2 and slot $4 of seat $3 shows $5.
cell_and_slot_show() {
    read_board
    [ "$(cell_shows "$1")" = "$2" ] && [ "$(slot_shows "$3" "$4")" = "$5" ]
}

# Waits up to five seconds for cell $1 to show picture $2 and slot $4 of seat $3 to show $5;
# fails, saying $6 happened, if they do not by then.
expect_shown() {
    local cell=$1 picture=$2 seat=$3 slot=$4 in_slot=$5 after=$6
    wait_until 5 cell_and_slot_show "$cell" "$picture" "$seat" "$slot" "$in_slot" && return 0
    fail "seat $seat, $after: cell $cell shows $(cell_shows "$cell") (not $picture) and" \
        "slot $slot shows $(slot_shows "$seat" "$slot") (not $in_slot)"
}

# One turn: keys that choose slot $2, turn it $3 times and move the cursor to cell $4, then
# Enter. The preview must show the tile on the cell before Enter, and the turned tile in its
# slot; after it, the tile itself on the cell and nothing in the slot.
turn() {
    local seat=$1 slot=$2 turns=$3 target=$4
    shift 4
    local picture=$((seat * 68 + turns * 17 + slot))
    press "$@"
    expect_shown "$target" "$picture" "$seat" "$slot" "$picture" "with the cursor on the cell"
    press Return
    expect_shown "$target" "$picture" "$seat" "$slot" none "after Enter"
    echo "seat $seat placed tile $slot turned $turns times on cell $target (picture $picture)"
}

first=$(seat_to_move)
[ "$first" = 0 ] || [ "$first" = 2 ] || fail "no rack shows after Play"
second=$((2 - first))
focus_window "$main"

# First turn: tile 0 as it is, on the centre cell (3, 3) = 24.
turn "$first" 0 0 24 Return
# Two more Enters in the placement's pause are dropped: they neither place the next seat's tile
# nor take it to the board when its turn comes (the next turn's keys below then start in the rack).
press Return Return
is_to_move "$first" || fail "the two Enters came after the pause"
wait_for_turn_of "$second" || fail "the turn did not pass to seat $second"
read_board
[ "$(slot_shows "$second" 0)" = "$((second * 68))" ] ||
    fail "Enters in the pause acted on seat $second's turn: its slot 0 shows $(slot_shows "$second" 0)"
[ "$(awk '$1 == "cell" && $3 ~ /^[0-9]+$/' "$board" | wc -l)" = 1 ] ||
    fail "Enters in the pause placed a tile: $(awk '$1 == "cell" && $3 ~ /^[0-9]+$/' "$board")"
echo "two Enters in the pause dropped"
# Second: tile 1 turned once, up two and left two from the centre, over the barred cells:
# cell (1, 1) = 8.
turn "$second" 1 1 8 Right space Return Up Up Left Left
wait_for_turn_of "$first" || fail "the turn did not pass back to seat $first"
# Third: the lowest tile left is 1; down two, right two and two more at the edge: (5, 5) = 40.
turn "$first" 1 0 40 Return Down Down Right Right Right Right
wait_for_turn_of "$second" || fail "the turn did not pass to seat $second again"
# Fourth: tile 0 turned twice (on the board, preview and slot following), then moved to (5, 1).
turn "$second" 0 2 36 Return space space Down Down Left Left

# Every tile still shows exactly where it was placed.
read_board
for placed in "24 $((first * 68))" "8 $((second * 68 + 17 + 1))" "40 $((first * 68 + 1))" \
    "36 $((second * 68 + 34))"; do
    read -r at picture <<<"$placed"
    [ "$(cell_shows "$at")" = "$picture" ] ||
        fail "at the end cell $at shows $(cell_shows "$at"), not tile $picture"
done
echo "all four tiles show exactly"

# Still in the last placement's pause (its seat's rack shows), Quit ends the program at once.
is_to_move "$second" || fail "the last placement's pause was over before Quit"
xdotool key ctrl+q
expect_exit 500 "Quit in a placement's pause"
echo "keyboard play: all steps passed"
