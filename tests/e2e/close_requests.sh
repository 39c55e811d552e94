#!/usr/bin/env bash
# The real program under a virtual X server, its main window closed as a window manager closes
# it (a WM_DELETE_WINDOW request, sent by tarnivel-screen, for there is no window manager): while
# the computer thinks, while the End Game question is open over a thinking computer, while the
# End of Game dialog is open, while the New Game dialog is open at start-up, and in a placement's
# pause (there within half a second). Each time the program must end within a few seconds, with
# status 0. And a name past the name box's limit played and quit.
#
# usage: close_requests.sh TARNIVEL SCREEN_CHECKER WORK_DIR
set -euo pipefail

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_program_test "$@"

# Asks the main window to close, as its close box would, and expects the program to end.
close_main_window() {
    "$checker" close "$main" || fail "$1: no close request could be sent"
    expect_exit 4000 "$1"
    echo "$1: the program ended with status 0"
}

case="closed while the computer thinks"
start_computer_game "$case"
close_main_window "$case"

case="closed while the End Game question is open"
start_computer_game "$case"
ask_end_game "$case"
close_main_window "$case"

case="closed while the End of Game dialog is open"
start_computer_game "$case"
end_game_to_scores "$case"
close_main_window "$case"

case="closed while the New Game dialog is open"
start_game "$case"
close_main_window "$case"

# Two people; the first places a tile with two Enters, and the request comes in the two seconds'
# pause that follows, while the tile shows on the centre cell: it is honoured at once.
case="closed in a placement's pause"
start_game "$case"
name_ann_and_bob "$(window_named "New Game" 5)" "$case"
focus_window "$main"
xdotool key --delay 60 Return Return
tile_on_centre() {
    "$checker" board 0 0 2>/dev/null | awk '$1 == "cell" && $2 == 24 { exit $3 ~ /^[0-9]+$/ ? 0 : 1 }'
}
wait_until 1 tile_on_centre || fail "$case: no tile placed"
"$checker" close "$main" || fail "$case: no close request could be sent"
expect_exit 500 "$case"
echo "$case: the program ended with status 0 within 0.5 s"

# A name typed past the name box's limit: Play sets the game up, End Game shows the scores, and
# Quit ends the program.
case="a name past the box's limit, then Play, End Game and Quit"
start_game "$case"
xdotool type --delay 1 "$(printf 'W%.0s' $(seq 300))"
xdotool key Tab
xdotool type --delay 20 "computer"
xdotool key Return
window_gone "New Game" 5 || fail "$case: Play set up no game"
end_game_to_scores "$case"
focus_window "$scores"
xdotool key Return
focus_window "$main"
xdotool key ctrl+q
expect_exit 5000 "$case"
echo "$case: the program ended with status 0"
echo "close requests: all cases passed"
