#!/usr/bin/env bash
# The real program under a virtual X server, with its one event loop: a Save Game or Open Game
# window destroyed by another X client ends as cancelled and the game goes on; a screen reader's
# press on a rack tile in a placement's pause changes nothing, into that seat's next turn; and
# Ctrl+Q with the help window holding the keyboard ends the program within half a second, as
# Game > Quit does while the computer's search runs.
#
# usage: one_loop.sh TARNIVEL SCREEN_CHECKER WORK_DIR   (run under dbus-run-session)
set -euo pipefail

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_program_test "$1" "$2" "$3"

no_findings() {
    if grep -E "Sanitizer|runtime error" "$work/program.log" >&2; then
        fail "$1: the sanitizers found something"
    fi
}

# Destroys the window called $1 as another X client would, and waits for it to go.
destroy_window() {
    local id
    id=$(window_named "$1" 10) || fail "$case: no $1 window to destroy"
    xdotool windowclose "$id" || fail "$case: $1 could not be destroyed"
    window_gone "$1" 3 || fail "$case: $1 stayed after its window was destroyed"
}

case="file dialogs destroyed"
start_game "$case"
name_ann_and_bob "$(window_named "New Game" 5)" "$case"
focus_window "$main"
xdotool key ctrl+shift+s
destroy_window "Save Game"
focus_window "$main"
xdotool key ctrl+o
destroy_window "Open Game"
# The game goes on: the End Game question opens and is answered No, and a tile is placed.
ask_end_game "$case"
focus_window "$question"
xdotool key Escape
window_gone "End Current Game" 5 || fail "$case: the question did not close"
window_position "$main"
main_x=$X main_y=$Y
first=$(seat_to_move)
[ "$first" != none ] || fail "$case: no seat to move after the file dialogs went"
focus_window "$main"
xdotool key --delay 60 Return Return
wait_until 10 bash -c "[ \"\$(\"$checker\" board $main_x $main_y | awk '\$1 == \"cell\" && \$2 == 24 { print \$3 }')\" != '' ]" ||
    fail "$case: the placement after the destroyed dialogs did not show"
focus_window "$main"
xdotool key ctrl+q
expect_exit 3000 "$case: Quit"
no_findings "$case"
echo "$case: each ended as cancelled, and the game went on"

case="Ctrl+Q with the help holding the keyboard"
start_game "$case"
name_ann_and_bob "$(window_named "New Game" 5)" "$case"
focus_window "$main"
xdotool key F1
help=$(window_named "Tarnivel Help" 10) || fail "$case: F1 opened no help"
focus_window "$help"
[ "$(xdotool getwindowfocus)" = "$help" ] || fail "$case: the help does not hold the keyboard"
xdotool key ctrl+q
expect_exit 500 "$case"
no_findings "$case"
echo "$case: the program ended within 0.5 s"

case="Quit while the Strong computer searches"
start_strong_computer_game "$case"
sleep 0.3
focus_window "$main"
xdotool key ctrl+q
expect_exit 500 "$case"
no_findings "$case"
echo "$case: the program ended within 0.5 s"

# The screen reader's press, through the accessibility bus.
case="an accessibility press in the pause"
start_accessibility_bus || fail "$case: the accessibility bus did not start"
: >"$work/program.log"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_program "$program"
dialog=$(window_named "New Game" 20) || fail "$case: the New Game dialog did not appear"
main=$(window_named "Tarnivel" 5) || fail "$case: the main window is not shown"
name_ann_and_bob "$dialog" "$case"
find_accessible_program
window_position "$main"
main_x=$X main_y=$Y
first=$(seat_to_move)
colour=$([ "$first" = 0 ] && echo Blue || echo Red)
slot=$(find_named "$colour tile 5") || fail "$case: no accessible object for $colour tile 5"
# What the tile's spoken name says of its sides, which a quarter turn changes.
before=$(accessible_name "$slot")
focus_window "$main"
# Enter, Enter: the lowest tile goes on the centre, and the pause begins.
xdotool key --delay 60 Return Return
sleep 0.5
gdbus call --address "$bus" --dest "$app" --object-path "$slot" \
    --method org.a11y.atspi.Action.DoAction 0 >/dev/null || fail "$case: the press was not taken"
sleep 2.5
after=$(accessible_name "$slot")
[ "$after" = "$before" ] ||
    fail "$case: the press in the pause turned $colour tile 5: $before became $after"
read_board
[ "$(seat_to_move)" != "$first" ] || fail "$case: the placement before the press did not resolve"
focus_window "$main"
xdotool key ctrl+q
expect_exit 2000 "$case: Quit"
no_findings "$case"
echo "$case: the tile stayed as it was"
echo "one loop: all cases passed"
