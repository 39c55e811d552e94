#!/usr/bin/env bash
# Two starts of the real program on one state folder: the second hands its file to the first,
# which asks over its unfinished game and opens it, and the second ends without a window; a start
# without a file brings the first to the front and ends. Killed, the first leaves the folder to
# the next start. Stopped (it holds the folder but cannot answer), it is never written beside:
# the next start keeps no game and says so.
#
# usage: one_game.sh TARNIVEL SCREEN_CHECKER WORK_DIR SELFPLAY
set -euo pipefail

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_program_test "$1" "$2" "$3"
selfplay=$4
autosave="$XDG_STATE_HOME/tarnivel/last-game.tarnivel"
# The programs themselves on this test's state folder, not the time limit's wrappers nor the
# programs of tests running beside this one.
games_running() {
    local pid count=0
    for pid in $(pgrep -f -x "$program( .*)?"); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "XDG_STATE_HOME=$XDG_STATE_HOME" &&
            count=$((count + 1))
    done
    echo "$count"
}

"$selfplay" --seats 1,3 --seed 3 --log "$work/finished.tarnivel" >/dev/null ||
    fail "the self-play tool wrote no game"

start_game "the first start"
first_pid=$program_pid
dialog=$(window_named "New Game" 5) || fail "no New Game dialog"
name_ann_and_bob "$dialog" "the first start"
[ -s "$autosave" ] || wait_until 5 test -s "$autosave" || fail "the first start keeps no game"

# A second start with a file: handed over, the second ends at once without a window of its own.
# (named relative to the second's own folder, which the first does not share)
cd "$work"
keep_state=yes start_program "$program" finished.tarnivel
cd - >/dev/null
expect_exit 5000 "the second start with a file"
question=$(window_named "End Current Game" 10) ||
    fail "the first program did not ask over its unfinished game"
[ "$(games_running)" = 1 ] || fail "two programs run on one state folder"
focus_window "$question"
xdotool key Return
scores=$(window_named "End of Game" 10) || fail "the file handed over was not opened"
wait_until 5 cmp -s "$autosave" "$work/finished.tarnivel" ||
    fail "the game kept is not the one handed over"
echo "a second start handed its file to the first, which asked and opened it"

focus_window "$scores"
xdotool key Return
window_gone "End of Game" 5 || fail "the End of Game dialog did not close"
keep_state=yes start_program "$program"
expect_exit 5000 "the second start without a file"
[ "$(games_running)" = 1 ] || fail "a second program runs"
echo "a second start without a file ended, the first still running"

# Killed, the first leaves the folder to the next start, which keeps games there again.
kill -KILL "$(pgrep -P "$first_pid")"
wait "$first_pid" 2>/dev/null || true
window_gone "Tarnivel" 5 || fail "the killed program's window stays"
keep_state=yes start_program "$program"
third_pid=$program_pid
dialog=$(window_named "New Game" 20) || fail "the start after the kill did not take the folder"
name_ann_and_bob "$dialog" "the start after the kill"
wait_until 5 grep -q '"Ann"' "$autosave" || fail "the start after the kill keeps no game"
echo "after a kill, the next start took the folder over"

# Stopped, the program holds the folder without answering: the next start writes nothing there.
third_game=$(pgrep -P "$third_pid")
kill -STOP "$third_game"
cp "$autosave" "$work/kept.tarnivel"
asked=$SECONDS
keep_state=yes start_program "$program"
fourth_pid=$program_pid
dialog=$(window_named "New Game" 20) || fail "the start beside a stopped program did not open"
[ $((SECONDS - asked)) -ge 2 ] || fail "the start beside a stopped program did not wait for it"
windows_before=$(xdotool search --onlyvisible --name . | wc -l)
focus_window "$dialog"
xdotool type --delay 20 "Cy"
xdotool key Return
window_gone "New Game" 5 || fail "Enter did not press Play beside the stopped program"
# The message that no game is kept opens once the New Game dialog has closed, in its place.
as_many_windows() { [ "$(xdotool search --onlyvisible --name . | wc -l)" -ge "$windows_before" ]; }
wait_until 10 as_many_windows ||
    fail "the start beside a stopped program did not say that it keeps no game"
sleep 1
kill -CONT "$third_game"
cmp -s "$autosave" "$work/kept.tarnivel" || fail "the start beside a stopped program wrote its game"
kill "$(pgrep -P "$fourth_pid")" "$third_game"
echo "beside a program that does not answer, a start keeps no game"
echo "one_game: all steps passed"
