#!/usr/bin/env bash
# The program on Wayland (weston, nested in the virtual X server) as a desktop uses it, with
# real keys and clicks: F1 and the help window, Esc closing it, Hint, Save Game and Open Game
# through their file dialogs, and the close button of the window's title bar (which Qt draws, as
# weston draws none): in a person's turn, where the program must end with status 0, and in the
# pause after a placement, where it must end within two seconds; then the game kept from there,
# drawn whole at the next start, and New Game. The program's X11 code (frame extents, close
# requests, the watch for a lost display) has nothing to do on Wayland and must neither crash
# nor hold anything up.
#
# usage: wayland_desktop.sh TARNIVEL SCREEN_CHECKER WORK_DIR
set -euo pipefail

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
# shellcheck source=wayland_session.sh
source "$(dirname "$0")/wayland_session.sh"
begin_program_test "$@"
people=(0)
pass=wayland

# The help window's top, its navigation bar and title, as X11 shows it, for finding the help on
# Wayland.
start_program "$program"
window_named "New Game" 20 >/dev/null || fail "X11: the New Game dialog did not appear"
focus_window "$(window_named "New Game" 5)"
xdotool key Escape
window_gone "New Game" 5 || fail "X11: Esc did not close the New Game dialog"
focus_window "$(window_named "Tarnivel" 5)"
xdotool key F1
help=$(window_named "Tarnivel Help" 10) || fail "X11: F1 opened no help"
sleep 0.5
window_position "$help"
"$checker" shot "$work/help-top.png" "$X" "$Y" 230 75
focus_window "$(window_named "Tarnivel" 5)"
xdotool key ctrl+q
expect_exit 5000 "X11: Quit"

start_wayland_compositor
help_shown() { "$checker" locate "$work/help-top.png" >/dev/null; }
help_closed() { ! help_shown; }

# Starts the program on Wayland, sets Ann against the computer up in the New Game dialog, and
# waits for Ann's turn; sets origin_x and origin_y.
start_ann_against_the_computer() {
    : >"$work/program.log"
    program_time_limit=100 start_wayland_program "${seeded[@]}" "$program"
    wait_until 20 "$checker" client >/dev/null || fail "$1: the game's window does not show"
    sleep 1
    xdotool type --delay 30 "Ann"
    xdotool key Return
    sleep 1
    read -r _ origin_x origin_y < <("$checker" client)
    wait_until 20 person_to_move || fail "$1: Ann is not to move after Play"
}

# The close button at the right-hand end of the title bar that Qt draws above the menu bar.
click_close_button() {
    xdotool mousemove $((origin_x + 777)) $((origin_y - 35))
    sleep 0.3
    xdotool click 1
}

case="F1, Hint, Save, Open and the close button"
start_ann_against_the_computer "$case"

xdotool key F1
wait_until 10 help_shown || fail "F1 opened no help"
xdotool key Escape
wait_until 5 help_closed || fail "Esc did not close the help"
echo "F1 opens the help, and Esc closes it"

# Hint shows a tile on a free cell, and places nothing: the next key takes it away.
read_client
before=$(tiles_on_board)
xdotool key ctrl+h
hint_shown() { read_client && [ "$(tiles_on_board)" = $((before + 1)) ]; }
wait_until 10 hint_shown || fail "Hint showed no tile on the board"
xdotool key Escape
hint_gone() { person_to_move "$before"; }
wait_until 5 hint_gone || fail "the hint stayed on the board after Esc"
echo "Hint shows a move and places nothing"

saved="$work/saved.tarnivel"
xdotool key ctrl+shift+s
# The file dialog, which takes a while to list its folder, has the file name box's focus.
sleep 3
xdotool type --delay 20 "$saved"
xdotool key Return
wait_until 5 test -s "$saved" || fail "Save Game wrote no file"
grep -q '"event":"start"' "$saved" || fail "the saved game holds no start: $(head -c 200 "$saved")"
echo "Save Game wrote the game"

# A placement, the computer's reply, and Open Game brings the saved game back.
place_by_keys
wait_until 8 next_seat_after 0 || fail "Ann's placement did not end its pause"
wait_until 15 person_to_move || fail "the computer did not reply to Ann's tile"
xdotool key ctrl+o
sleep 3
xdotool type --delay 20 "$saved"
xdotool key Return
# Over the unfinished game on screen, Open Game asks first, Yes the default.
sleep 1
xdotool key Return
wait_until 5 person_to_move "$before" || fail "Open Game did not bring the saved game back"
echo "Open Game brought the saved game back"

click_close_button
expect_closed "$case: the close button" 2000 8000
echo "$case: the close button ended the program"

case="the close button in a placement's pause"
start_ann_against_the_computer "$case"
read_client
placed=$(tiles_on_board)
place_by_keys
in_pause() { read_client && [ "$(tiles_on_board)" -gt "$placed" ] && rack_shown 0; }
wait_until 1 in_pause || fail "$case: no tile placed"
click_close_button
expect_closed "$case" 1000 2000
echo "$case: the window closed within a second and the program ended with status 0"

# The unfinished game comes back at the next start, drawn whole, and plays on; once it is ended,
# New Game sets a fresh one up.
case="the game kept, and New Game"
kept="$XDG_STATE_HOME/tarnivel/last-game.tarnivel"
[ -s "$kept" ] || fail "$case: no game was kept"
kept_tiles=$(grep '"board"' "$kept" | tail -n1 | grep -o '"[0-9]/[0-9]*/[0-9]"' | wc -l)
: >"$work/program.log"
keep_state=1 program_time_limit=60 start_wayland_program "${seeded[@]}" "$program"
wait_until 20 "$checker" client >/dev/null || fail "$case: the game's window does not show"
read -r _ origin_x origin_y < <("$checker" client)
kept_shown() { read_client && [ "$(tiles_on_board)" = "$kept_tiles" ] && [ "$(shown_rack)" != none ]; }
wait_until 5 kept_shown || fail "$case: the kept game does not show its $kept_tiles tiles"
wait_until 20 person_to_move || fail "$case: Ann is not to move in the kept game"
echo "$case: the kept game shows its $kept_tiles tiles and plays on"
# New Game is there once the game has ended: End Game, Yes, and the scores closed.
xdotool key ctrl+x
sleep 2
xdotool key Return
sleep 2
xdotool key Return
sleep 1.5
xdotool key ctrl+n
sleep 2
xdotool type --delay 30 "Ann"
xdotool key Return
fresh_game() { person_to_move && [ "$(tiles_on_board)" -le 1 ]; }
wait_until 20 fresh_game || fail "$case: New Game set no fresh game up"
echo "$case: New Game set a fresh game up"
xdotool key ctrl+q
expect_closed "$case: Quit" 2000 5000
echo "wayland desktop: all steps passed"
