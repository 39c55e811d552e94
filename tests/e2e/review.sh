#!/usr/bin/env bash
# The real program under a virtual X server, a game reviewed by keyboard alone: two people play
# two turns from the keyboard, Game > Review Game opens the review, and Home, Right, End and Left
# step through it, each position's board square the same, pixel for pixel, as the main window's
# after that step. Escape closes the review and the game on the main window goes on.
#
# usage: review.sh TARNIVEL SCREEN_CHECKER WORK_DIR
set -euo pipefail

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_program_test "$@"

start_game "review"
dialog=$(window_named "New Game" 5) || fail "the New Game dialog did not appear"
name_ann_and_bob "$dialog" "review"

# No window manager: the main window stands at the top-left corner.
main_x=0
main_y=0
read_board
read -r _ client_x client_y < <(grep '^origin ' "$board")
# The board square of a game of two seats, in the client area of a window whose client area
# starts at ($1, $2), shot into $3.
square() {
    "$checker" shot "$3" $(($1 + 288)) $(($2 + 176)) 217 217 || fail "cannot take the screen"
}

first=$(seat_to_move)
second=$((2 - first))
focus_window "$main"
# Out of the keyboard's way, so that its marks are all the board shows.
xdotool mousemove 1200 1000
square "$client_x" "$client_y" "$work/main-0.png"
keyed_turn 24 "$second" Return Return
xdotool key Escape
sleep 0.3
square "$client_x" "$client_y" "$work/main-1.png"
keyed_turn 8 "$first" Right space Return Up Up Left Left Return
xdotool key Escape
sleep 0.3
square "$client_x" "$client_y" "$work/main-2.png"

review=""
for _ in 1 2 3; do
    focus_window "$main"
    xdotool key alt+g
    sleep 0.3
    xdotool key r
    review=$(window_named "Review Game" 3) && break
    xdotool key Escape
done
[ -n "$review" ] || fail "Game > Review Game opened no review"
focus_window "$review"
window_position "$review"
review_x=$((X + 8))
review_y=$((Y + 8))
# Steps with key $1 and checks that the board square shows position $2.
step() {
    xdotool key "$1"
    sleep 0.3
    square "$review_x" "$review_y" "$work/review.png"
    cmp -s "$work/review.png" "$work/main-$2.png" ||
        fail "after $1 the review does not show position $2 as the main window showed it"
}
step Home 0
step Right 1
step Right 2
step End 2
step Left 1
echo "Home, Right, End and Left step through the game as the main window showed it"

xdotool key Escape
window_gone "Review Game" 5 || fail "Escape did not close the review"
wait_until 5 is_to_move "$first" || fail "the game on the main window moved under the review"
focus_window "$main"
xdotool key ctrl+q
expect_exit 2000 "Quit after the review"
echo "the review closed and the game went on"
