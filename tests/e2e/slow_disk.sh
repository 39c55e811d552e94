#!/usr/bin/env bash
# The real program on a disk whose every fsync takes 1.5 s (a shim loaded with LD_PRELOAD): a
# placement's save never holds up the window, so the About box opens at once after it; Quit then
# waits for the last save, which lands whole with the placement in it.
#
# Killed in the middle of a save, the program leaves the last whole record and a temporary
# file, which the next start removes as it brings the game back.
#
# usage: slow_disk.sh TARNIVEL SCREEN_CHECKER WORK_DIR SLOW_FSYNC_LIBRARY SELFPLAY
set -euo pipefail

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_program_test "$1" "$2" "$3"
shim=$4
selfplay=$5
autosave="$XDG_STATE_HOME/tarnivel/last-game.tarnivel"
# A sanitizer's runtime need not come first for this one small library.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

: >"$work/program.log"
start_program env LD_PRELOAD="$shim" "$program"
dialog=$(window_named "New Game" 20) || fail "the New Game dialog did not appear"
main=$(window_named "Tarnivel" 5) || fail "the main window is not shown"
name_ann_and_bob "$dialog" "the slow disk"
main_x=0
main_y=0
cell_holds() { read_board && [ "$(cell_shows "$1")" != empty ]; }
first=$(seat_to_move)
focus_window "$main"
xdotool key --delay 60 Return Return
wait_until 10 cell_holds 24 || fail "no tile on cell 24"
wait_until 10 is_to_move "$((2 - first))" || fail "the turn did not pass"

# The placement's save is on its way (two fsyncs, 3 s): the window answers meanwhile.
asked=$(date +%s%N)
about=$(open_about "$main") || fail "the About box did not open"
took=$((($(date +%s%N) - asked) / 1000000))
echo "the About box opened ${took} ms after its keys"
[ "$took" -lt 1500 ] || fail "the About box took ${took} ms to open on a slow disk"
focus_window "$about"
xdotool key Return
window_gone "About Tarnivel" 5 || fail "the About box did not close"

focus_window "$main"
xdotool key ctrl+q
expect_exit 20000 "Quit on a slow disk"
grep -q '"event":"move"' "$autosave" || fail "the last save did not land with the placement"
echo "Quit waited for the last save"

# A kill while a save waits on the disk: the record before it stays whole beside its temporary.
cp "$autosave" "$work/before-kill.tarnivel"
keep_state=yes start_program env LD_PRELOAD="$shim" "$program"
main=$(window_named "Tarnivel" 20) || fail "the main window is not shown after the restart"
wait_until 10 is_to_move "$((2 - first))" || fail "the game did not come back"
focus_window "$main"
xdotool key --delay 60 Right space Return Up Up Left Left Return
wait_until 10 cell_holds 8 || fail "no tile on cell 8"
leftover() { compgen -G "$XDG_STATE_HOME/tarnivel/.last-game.tarnivel.*.tmp" >/dev/null; }
wait_until 10 leftover || fail "no save was under way"
kill -KILL "$(pgrep -P "$program_pid")"
wait "$program_pid" 2>/dev/null || true
leftover || fail "the save killed left no temporary file"
"$selfplay" --verify "$autosave" >/dev/null || fail "the record killed in a save does not read back"
keep_state=yes start_program "$program"
main=$(window_named "Tarnivel" 20) || fail "the main window is not shown after the kill"
wait_until 10 is_to_move "$((2 - first))" || wait_until 1 is_to_move "$first" ||
    fail "the game did not come back after the kill"
window_named "New Game" 0 >/dev/null && fail "the New Game dialog opened after the kill"
wait_until 5 eval '! leftover' || fail "the temporary file left by the kill stays"
focus_window "$main"
xdotool key ctrl+q
expect_exit 5000 "Quit after the kill"
echo "a kill in a save left the game whole; the next start removed its temporary file"
echo "slow_disk: all steps passed"
