#!/usr/bin/env bash
# Where the keyboard and the help stand as a keyboard-only player meets the program's windows,
# without a window manager and under openbox, on a 1024 x 768 screen:
# - F1 from the New Game dialog opens the help whole on the screen, above the main window and
#   beside the dialog, never over it; dragged over the dialog and clicked, the help stays below
#   the dialog;
# - answering No to the Save dialog's question whether to replace a file gives the keyboard back
#   to the Save dialog, where typing lands;
# - a game restored at start has the keyboard in the main window: F1 opens the help, Ctrl+Q
#   quits.
#
# usage: keyboard_windows.sh none|openbox TARNIVEL SCREEN_CHECKER WORK_DIR
set -euo pipefail

mode=$1
shift
x_screen=1024x768x24
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_program_test "$@"
if [ "$mode" = openbox ]; then
    start_window_manager
fi
read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')

# Sets FX, FY, FW, FH to the frame of window $1: its client area and the frame extents a window
# manager reports.
frame_of() {
    local left=0 right=0 top=0 bottom=0 extents
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ { print "FX=" $4 }
                                    /Absolute upper-left Y:/ { print "FY=" $4 }
                                    /Width:/ { print "FW=" $2 } /Height:/ { print "FH=" $2 }')"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS)
    if [[ $extents == *=* ]]; then
        IFS=', ' read -r left right top bottom <<<"${extents#*= }"
    fi
    FX=$((FX - left)) FY=$((FY - top)) FW=$((FW + left + right)) FH=$((FH + top + bottom))
}

# Whether the frames of windows $1 and $2 overlap.
overlap() {
    local ax ay aw ah
    frame_of "$1"
    ax=$FX ay=$FY aw=$FW ah=$FH
    frame_of "$2"
    ((ax < FX + FW && FX < ax + aw && ay < FY + FH && FY < ay + ah))
}

# Row 1: the help from the New Game dialog.
start_program "$program"
dialog=$(window_named "New Game" 20) || fail "the New Game dialog did not appear"
main=$(window_named "Tarnivel" 5) || fail "the main window is not shown"
sleep 0.5
give_focus "$dialog"
xdotool key F1
help=$(window_named "Tarnivel Help" 10) || fail "F1 in New Game opened no help"
wait_until 3 has_focus "$help" || fail "the help did not take the keyboard"
sleep 0.5
frame_of "$help"
((FX >= 0 && FY >= 0 && FX + FW <= screen_w && FY + FH <= screen_h)) ||
    fail "the help's frame ${FW}x$FH at $FX,$FY is not whole on the ${screen_w}x$screen_h screen"
wait_until 3 stacked_above "$help" "$main" || fail "the help opened below the main window"
wait_until 3 stacked_above "$dialog" "$help" || fail "the help covers the New Game dialog"
overlap "$help" "$dialog" && fail "the help (${FW}x$FH at $FX,$FY) lies over the New Game dialog"
echo "F1 in New Game: the help is whole, above the main window and beside the dialog"
# Dragged over the dialog and clicked, the help stays below it, and above the main window.
frame_of "$dialog"
xdotool windowmove "$help" "$FX" "$FY"
sleep 0.5
frame_of "$help"
xdotool mousemove $((FX + FW / 2)) $((FY + FH / 2)) click 1
wait_until 3 has_focus "$help" || fail "a click in the help did not give it the keyboard"
sleep 0.5
wait_until 3 stacked_above "$dialog" "$help" || fail "a click in the help raised it over New Game"
wait_until 3 stacked_above "$help" "$main" || fail "a click in the help put it below the game"
echo "the help dragged over New Game and clicked stays below the dialog"
give_focus "$help"
xdotool key Escape
window_gone "Tarnivel Help" 5 || fail "Esc did not close the help"
wait_until 3 has_focus "$dialog" || fail "closing the help did not give New Game the keyboard"
name_ann_and_bob "$dialog" "naming"

# Row 2: No to the question whether to replace a file gives the keyboard back to Save Game.
focus_window "$main"
xdotool key --delay 60 Return Return
sleep 3
save_as() {
    give_focus "$main"
    xdotool key ctrl+shift+s
    save=$(window_named "Save Game" 10) || fail "Save Game opened no dialog"
    sleep 0.5
    give_focus "$save"
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
}
save_as "$work/kept.tarnivel"
xdotool key Return
window_gone "Save Game" 5 || fail "Save Game did not close"
wait_until 3 test -s "$work/kept.tarnivel" || fail "nothing was saved"
save_as "$work/kept.tarnivel"
xdotool key Return
question_shown() { [ "$(xdotool search --onlyvisible --name '^Save Game$' | wc -l)" -ge 2 ]; }
wait_until 5 question_shown || fail "saving over a file asked nothing"
# The keyboard moves to the question as it maps, which a busy machine may take a moment over.
question_has_keyboard() { [ "$(xdotool getwindowfocus)" != "$save" ]; }
wait_until 3 question_has_keyboard || fail "the question whether to replace the file has no keyboard"
xdotool key alt+n
wait_until 5 bash -c "[ \"\$(xdotool search --onlyvisible --name '^Save Game\$' | wc -l)\" = 1 ]" ||
    fail "No did not close the question"
wait_until 3 has_focus "$save" ||
    fail "after No the keyboard is with $(xwininfo -id "$(xdotool getwindowfocus)" | grep id:), not with Save Game ($save)"
xdotool key ctrl+a
xdotool type --delay 20 "$work/other.tarnivel"
xdotool key Return
window_gone "Save Game" 5 || fail "typing after No did not reach Save Game"
wait_until 3 test -s "$work/other.tarnivel" || fail "the name typed after No saved nothing"
echo "after No to replacing a file, the keyboard is back in Save Game"

# Row 3: a game restored at start has the keyboard.
give_focus "$main"
xdotool key ctrl+q
expect_exit 5000 "Quit"
[ -s "$XDG_STATE_HOME/tarnivel/last-game.tarnivel" ] || fail "no unfinished game was kept"
keep_state=1 start_program "$program"
main=$(window_named "Tarnivel" 20) || fail "the main window did not come back"
sleep 1
xdotool search --onlyvisible --name "^New Game\$" >/dev/null 2>&1 &&
    fail "the New Game dialog opened over the restored game"
wait_until 3 has_focus "$main" ||
    fail "the restored game's window has no keyboard: it is with $(xdotool getwindowfocus)"
xdotool key F1
window_named "Tarnivel Help" 5 >/dev/null || fail "F1 did nothing in the restored game"
xdotool key Escape
window_gone "Tarnivel Help" 5 || fail "Esc did not close the help"
wait_until 3 has_focus "$main" || fail "closing the help left the restored game without keyboard"
xdotool key ctrl+q
expect_exit 5000 "Quit in the restored game"
echo "a game restored at start has the keyboard"
echo "keyboard windows ($mode): all checks passed"
