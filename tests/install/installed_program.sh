#!/usr/bin/env bash
# The installed game, started through its link in bin/ as a desktop would start it: the New
# Game dialog appears, Contents shows the help document installed beside the program, and Quit
# ends it.
#
# usage: installed_program.sh PREFIX SCREEN_CHECKER WORK_DIR
set -euo pipefail

prefix=$1
checker=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

# shellcheck source=../e2e/x_session.sh
source "$(dirname "$0")/../e2e/x_session.sh"

link="$prefix/bin/tarnivel"
[ -L "$link" ] || fail "$link is not a symbolic link"
program=$(readlink -f "$link")
[ -x "$program" ] || fail "$link does not lead to a program"
[ -f "${program}.HLP" ] || fail "no help file beside $program"

start_x_session
# Started from elsewhere, so that nothing is found by the working directory.
(cd "$work" && exec "$link") >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

window_named "New Game" 20 >/dev/null || fail "the New Game dialog did not appear"
main=$(window_named "Tarnivel" 5) || fail "the main window is not shown"
echo "the installed program shows the New Game dialog"

xdotool key Escape
for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^New Game\$" >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool windowfocus --sync "$main"
xdotool key F1
help=$(window_named "Tarnivel Help" 10) || fail "Contents opened no help window"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$help")"
# The document begins with the program's logo, drawn pixel for pixel: seeing it means the
# installed document was read (a missing file only gives a line of text).
"$checker" find logo "$X" "$Y" "$WIDTH" "$HEIGHT" >/dev/null ||
    fail "the help window does not show the installed help document"
echo "Contents shows the installed help document"

# With no window manager to activate windows, the keyboard focus is given to the main window
# directly.
xdotool windowfocus --sync "$main"
xdotool key ctrl+q
for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
    fail "Quit did not end the program"
fi
wait "$program_pid" || fail "the program ended with status $?"

# In German, from the catalogue installed in the tree's data folder.
(cd "$work" && exec env LANGUAGE=de "$link") >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
window_named "Neues Spiel" 20 >/dev/null || fail "the installed program does not speak German"
main=$(window_named "Tarnivel" 5) || fail "the main window is not shown"
xdotool key Escape
xdotool windowfocus --sync "$main"
xdotool key ctrl+q
for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
wait "$program_pid" || fail "the German program ended with status $?"
echo "the installed program speaks German under LANGUAGE=de"
echo "installed program: all steps passed"
