#!/usr/bin/env bash
# The real program under a virtual X server, its main window closed as a window manager closes
# it (a WM_DELETE_WINDOW request, sent by tarnivel-screen, for there is no window manager): while
# the computer thinks, while the End Game question is open over a thinking computer, while the
# End of Game dialog is open, and while the New Game dialog is open at start-up. Each time the
# program must end within a few seconds, with status 0.
#
# usage: close_requests.sh TARNIVEL SCREEN_CHECKER WORK_DIR
set -euo pipefail

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_program_test "$@"

# Starts the program and sets `main` to its main window once the New Game dialog shows.
start_game() {
    start_program "$program"
    window_named "New Game" 20 >/dev/null || fail "$1: the New Game dialog did not appear"
    main=$(window_named "Tarnivel" 5) || fail "$1: the main window is not shown"
}

# Plays the computer against itself: a lone "computer" entry gets a computer opponent. Its
# first move thinks for five seconds from Play.
start_computer_game() {
    start_game "$1"
    xdotool type --delay 20 "computer"
    xdotool key Return
    window_gone "New Game" 5 || true
    sleep 1
}

# Asks the main window to close, as its close box would, and expects the program to end.
close_main_window() {
    "$checker" close "$main" || fail "$1: no close request could be sent"
    expect_exit 4000 "$1"
    echo "$1: the program ended with status 0"
}

# Opens the End Game question with its shortcut, and sets `question` to its window.
ask_end_game() {
    focus_window "$main"
    xdotool key ctrl+x
    question=$(window_named "End Current Game" 10) || fail "$1: End Game asked nothing"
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
ask_end_game "$case"
focus_window "$question"
xdotool key Return
window_named "End of Game" 10 >/dev/null || fail "$case: Yes showed no scores"
close_main_window "$case"

case="closed while the New Game dialog is open"
start_game "$case"
close_main_window "$case"
echo "close requests: all cases passed"
