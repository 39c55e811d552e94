#!/usr/bin/env bash
# The real program under a virtual X server, its display taken away: the main window destroyed
# by another X client (`xdotool windowclose`) while the computer thinks (at either level), in the
# pause of a placement, under the End Game question, the End of Game dialog, the About box and
# the New Game dialog; and the X server ended while the computer thinks. Each time the program must end
# promptly with a status other than 0, leave nothing running and report no sanitizer finding.
# And each dialog's own window destroyed: the dialog ends as cancelled and the game goes on.
# With "openbox" after the other arguments, the session runs that window manager.
#
# usage: display_loss.sh TARNIVEL SCREEN_CHECKER WORK_DIR [openbox]
set -euo pipefail

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_program_test "$1" "$2" "$3"
if [ "${4:-}" = openbox ]; then
    start_window_manager
fi

# Expects the program to have ended with a failure status, within $2 milliseconds (3000 when not
# given), after $1 took its display away, and nothing of it to be left.
expect_ended() {
    expect_exit "${2:-3000}" "$1" failure
    if grep -E "Sanitizer|runtime error" "$work/program.log" >&2; then
        fail "$1: the sanitizers found something"
    fi
    echo "$1: the program ended with a failure status"
}

# Destroys the main window as another X client would.
destroy_main_window() {
    xdotool windowclose "$main" || fail "$1: the main window could not be destroyed"
    expect_ended "$1" "${2:-}"
}

case="destroyed while the computer thinks"
start_computer_game "$case"
destroy_main_window "$case"

# Five seconds of thinking from Play, then the two-second pause in which no events are handled:
# the program must not wait out the pause's remaining second and a half.
case="destroyed in the pause of a placement"
start_computer_game "$case"
while [ $(($(date +%s%N) - play_started)) -lt 5500000000 ]; do sleep 0.02; done
destroy_main_window "$case" 1000

case="destroyed under the End Game question"
start_computer_game "$case"
ask_end_game "$case"
destroy_main_window "$case"

case="destroyed under the End of Game dialog"
start_computer_game "$case"
end_game_to_scores "$case"
destroy_main_window "$case"

case="destroyed under the About box"
start_computer_game "$case"
open_about "$main" >/dev/null || fail "$case: About opened nothing"
destroy_main_window "$case"

# The Strong level thinks on a worker thread, which must not keep the program alive.
case="destroyed while the Strong computer thinks"
start_strong_computer_game "$case"
sleep 1
destroy_main_window "$case"

case="destroyed under the New Game dialog"
start_game "$case"
destroy_main_window "$case"

# A dialog's window destroyed by another client: the dialog ends as cancelled (the End Game
# question as No) and the game goes on, each time shown by the next command working, and Quit
# at the end ending the program as usual.
# Destroys the dialog called $1 as another X client would, and waits for it to go.
destroy_dialog() {
    local dialog
    dialog=$(window_named "$1" 10) || fail "$case: no $1 to destroy"
    xdotool windowclose "$dialog" || fail "$case: $1 could not be destroyed"
    window_gone "$1" 3 || fail "$case: $1 stayed after its window was destroyed"
}
# A tile on the board, read off the screen.
any_tile_placed() {
    "$checker" board 0 0 2>/dev/null | awk '$1 == "cell" && $3 ~ /^[0-9]+$/ { found = 1 } END { exit !found }'
}
case="each dialog destroyed"
start_game "$case"
# Two computer seats named: a New Game taken as Play would start their game at once.
xdotool type --delay 20 "computer"
xdotool key Tab
xdotool type --delay 20 "computer"
destroy_dialog "New Game"
# Cancelled: no game started, so no computer places a tile.
if wait_until 4 any_tile_placed; then
    fail "$case: the destroyed New Game dialog started a game"
fi
focus_window "$main"
xdotool key ctrl+n
window_named "New Game" 10 >/dev/null || fail "$case: New Game did not open again"
xdotool type --delay 20 "computer"
xdotool key Return
window_gone "New Game" 5 || fail "$case: Play set up no game"
ask_end_game "$case"
destroy_dialog "End Current Game"
# Taken as No: the game is still on, and End Game asks again.
end_game_to_scores "$case"
destroy_dialog "End of Game"
open_about "$main" >/dev/null || fail "$case: About opened nothing"
destroy_dialog "About Tarnivel"
focus_window "$main"
xdotool key ctrl+q
expect_exit 3000 "$case: Quit"
if grep -E "Sanitizer|runtime error" "$work/program.log" >&2; then
    fail "$case: the sanitizers found something"
fi
echo "$case: each ended as cancelled, and the game went on"

case="the X server ended while the computer thinks"
start_computer_game "$case"
kill "${pids[0]}"
expect_ended "$case"
echo "display loss: all cases passed"
