#!/usr/bin/env bash
# The real program under a virtual X server, killed in the middle of a game: two people play two
# turns from the keyboard, the program is killed with SIGKILL, and started again it shows the
# same window pixel for pixel, without the New Game dialog. The game then plays on to its end
# (End Game), after which a new start finds no unfinished game and opens the New Game dialog.
#
# usage: resume.sh TARNIVEL SCREEN_CHECKER WORK_DIR
set -euo pipefail

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_program_test "$@"

start_program "$program"
dialog=$(window_named "New Game" 20) || fail "the New Game dialog did not appear"
main=$(window_named "Tarnivel" 5) || fail "the main window is not shown"
name_ann_and_bob "$dialog" "naming"

# The window stands at the top-left corner: there is no window manager.
main_x=0
main_y=0
# The whole screen.
screen() {
    "$checker" shot "$1" || fail "cannot take the screen"
}

first=$(seat_to_move)
[ "$first" = 0 ] || [ "$first" = 2 ] || fail "no rack shows after Play"
second=$((2 - first))
focus_window "$main"
keyed_turn 24 "$second" Return Return
keyed_turn 8 "$first" Right space Return Up Up Left Left Return
# A click on the window's empty background ends the keyboard's marks, which a new start does not
# show; the pointer then leaves the window.
xdotool mousemove 700 450 click 1 mousemove 1200 1000
sleep 0.3
screen "$work/before.png"
echo "two turns played"

# The program itself, not the time limit's wrapper around it.
game_pid=$(pgrep -P "$program_pid") || fail "the program is not running"
kill -KILL "$game_pid"
wait "$program_pid" 2>/dev/null || true
window_gone "Tarnivel" 5 || fail "the killed program's window stays"
[ -s "$XDG_STATE_HOME/tarnivel/last-game.tarnivel" ] || fail "no game kept in the state folder"

keep_state=yes start_program "$program"
main=$(window_named "Tarnivel" 20) || fail "the main window is not shown after the restart"
wait_until 10 is_to_move "$first" || fail "the restored game does not show seat $first to move"
window_named "New Game" 0 >/dev/null && fail "the New Game dialog opened over the restored game"
screen "$work/after.png"
cmp -s "$work/before.png" "$work/after.png" || fail "the restored screen differs from the one killed"
echo "started again, the same screen shows, pixel for pixel"

focus_window "$main"
keyed_turn 40 "$second" Return Down Down Right Right Right Right Return
end_game_to_scores "the restored game"
focus_window "$scores"
xdotool key Return
window_gone "End of Game" 5 || fail "the End of Game dialog did not close"
focus_window "$main"
xdotool key ctrl+q
expect_exit 2000 "Quit after the end"
echo "the restored game played on to its end"

keep_state=yes start_program "$program"
window_named "New Game" 20 >/dev/null || fail "a finished game was restored"
echo "with the game over, the next start opens the New Game dialog"
echo "resume: all steps passed"
