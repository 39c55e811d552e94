#!/usr/bin/env bash
# The program's windows as a desktop shows them, without a window manager (one that has left its
# marks on the root window and gone) and under openbox:
# every dialog asks for a frame of border and title alone (no window menu, minimise, maximise or
# icon), the first dialog's frame is centred on the screen, a dialog minimised all the same comes
# back with the main window, and the help window opens beside the game, clear of its menu bar,
# and scrolls and closes with Esc while the New Game dialog is open; F1 opens the help from every
# dialog, which stays above it, and closing the help gives the keyboard back to the dialog.
#
# usage: desktop_windows.sh none|openbox[-scale2] TARNIVEL SCREEN_CHECKER WORK_DIR
#   -scale2: only the dialogs' centring, with the program at twice the size (QT_SCALE_FACTOR=2)
set -euo pipefail

mode=${1%-scale2}
scale=1
[ "$1" = "$mode" ] || scale=2
shift
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_program_test "$@"
if [ "$mode" = openbox ]; then
    start_window_manager
fi
read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')

# Sets FX, FY, FW, FH to the frame of window $1: its client area and, under a window manager,
# the frame extents it reports.
frame_of() {
    local left=0 right=0 top=0 bottom=0 extents
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ { print "FX=" $4 }
                                    /Absolute upper-left Y:/ { print "FY=" $4 }
                                    /Width:/ { print "FW=" $2 } /Height:/ { print "FH=" $2 }')"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS)
    if [[ $extents == *=* ]]; then
        IFS=', ' read -r left right top bottom <<<"${extents#*= }"
    fi
    FX=$((FX - left))
    FY=$((FY - top))
    FW=$((FW + left + right))
    FH=$((FH + top + bottom))
}

# Window $1 (the dialog named $2) asks for a frame of border and title, that can be moved but
# not minimised or maximised, and carries no icon.
check_dialog_frame() {
    local words flags functions decorations
    words=$(xprop -id "$1" _MOTIF_WM_HINTS)
    [[ $words == *=* ]] || fail "$2 asks for no frame: $words"
    IFS=', ' read -r flags functions decorations _ <<<"${words#*= }"
    ((flags & 0x2)) || fail "$2 leaves its decorations unset: $words"
    ((flags & 0x1)) || fail "$2 leaves its functions unset: $words"
    ((decorations & 0x2 && decorations & 0x8)) || fail "$2 asks for no border and title: $words"
    ((decorations & 0x1 || decorations & 0x70)) &&
        fail "$2 asks for a menu, minimise or maximise: $words"
    ((functions & 0x1 || functions & 0x18)) && fail "$2 may be minimised or maximised: $words"
    xprop -id "$1" _NET_WM_ICON | grep -q 'not found' || fail "$2 carries an icon"
    echo "$2: border and title only, no icon ($words)"
}

# The frame of window $1 (named $2) is centred on the screen within a pixel, or within the scale's
# pixels, for the program places its windows in whole pixels of its own.
check_centred() {
    frame_of "$1"
    local dx=$((2 * FX + FW - screen_w)) dy=$((2 * FY + FH - screen_h)) off=$((2 * scale))
    ((dx >= -off && dx <= off && dy >= -off && dy <= off)) ||
        fail "$2's frame ${FW}x$FH at $FX,$FY is not centred on the ${screen_w}x$screen_h screen"
    echo "$2: frame ${FW}x$FH at $FX,$FY, centred"
}

# Waits up to five seconds until the dialog $1 is gone.
wait_closed() {
    window_gone "$1" 5 || fail "$1 did not close"
}

minimised() {
    xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'
}

# F1 in dialog $1 (named $2) opens the help with the keyboard, the dialog stays above it, and Esc
# in the help closes it and gives the keyboard back to the dialog. Sets `help`.
help_from_dialog() {
    give_focus "$1"
    xdotool key F1
    help=$(window_named "Tarnivel Help" 10) || fail "F1 in $2 opened no help"
    wait_until 3 has_focus "$help" || fail "the help opened from $2 did not take the keyboard"
    wait_until 3 stacked_above "$1" "$help" || fail "the help opened from $2 covers it"
    xdotool key Escape
    window_gone "Tarnivel Help" 5 || fail "Esc did not close the help opened from $2"
    wait_until 3 has_focus "$1" ||
        fail "closing the help gave the keyboard to $(xdotool getwindowfocus), not to $2 ($1)"
    echo "$2: F1 opens the help below it; closing the help gives it the keyboard back"
}

normal_state() {
    xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal' &&
        xwininfo -id "$1" | grep -q 'IsViewable'
}

# From the main window, opens the End Game question (answered Yes with Enter), the End of Game
# dialog and the About box (each closed with Enter) in turn, running the command `$1 WINDOW
# NAME` on each while it is open; then quits.
through_the_later_dialogs() {
    give_focus "$main"
    xdotool key ctrl+x
    question=$(window_named "End Current Game" 10) || fail "End Game asked nothing"
    sleep 0.3
    "$1" "$question" "the End Game question"
    give_focus "$question"
    xdotool key Return
    scores=$(window_named "End of Game" 10) || fail "Yes showed no scores"
    sleep 0.3
    "$1" "$scores" "End of Game"
    give_focus "$scores"
    xdotool key Return
    wait_closed "End of Game"
    about=$(open_about "$main" give_focus) || fail "About opened no box"
    sleep 0.3
    "$1" "$about" "About"
    give_focus "$about"
    xdotool key Return
    wait_closed "About Tarnivel"
    give_focus "$main"
    xdotool key ctrl+q
    expect_exit 5000 "Quit"
}

if [ "$scale" = 2 ]; then
    # At twice the size every dialog's frame is centred too, the End Game question's included:
    # the frame the window manager reports in device pixels is taken as such.
    QT_SCALE_FACTOR=2 start_program "$program"
    dialog=$(window_named "New Game" 20) || fail "the New Game dialog did not appear"
    main=$(window_named "Tarnivel" 5) || fail "the main window is not shown"
    sleep 0.5
    check_centred "$dialog" "the first New Game dialog at scale 2"
    give_focus "$dialog"
    xdotool type --delay 20 "Ann"
    xdotool key Return
    wait_closed "New Game"
    through_the_later_dialogs check_centred
    echo "desktop windows ($mode, scale 2): all checks passed"
    exit 0
fi
# How many frame-extent requests have reached the root window so far.
frame_requests() {
    grep -c '(_NET_REQUEST_FRAME_EXTENTS)' "$work/root-events.txt" || true
}
if [ "$mode" = none ]; then
    # A desktop that its window manager has left: the root window names a check window that has
    # gone, lists what the window manager supported, and keeps a work area with room for a panel
    # at the top. No window manager is asked for a frame, and the dialogs are centred on the
    # screen, not on the work area. What a window manager would be sent is heard as it is sent,
    # the checker's own request first.
    xev -root -event substructure >"$work/root-events.txt" 2>&1 &
    pids+=($!)
    heard_probe() {
        "$checker" wm-gone 48 && (($(frame_requests) > 0))
    }
    wait_until 5 heard_probe || fail "the requests to the root window cannot be heard"
    probe_requests=$(frame_requests)
fi

start_program "$program"
dialog=$(window_named "New Game" 20) || fail "the New Game dialog did not appear"
main=$(window_named "Tarnivel" 5) || fail "the main window is not shown"
sleep 0.5
check_dialog_frame "$dialog" "New Game"
check_centred "$dialog" "the first New Game dialog"

if [ "$mode" = openbox ]; then
    # Minimised through the window manager, the dialog comes back, and the main window with it.
    xdotool windowminimize "$dialog"
    sleep 0.2
    for _ in $(seq 30); do
        normal_state "$dialog" && normal_state "$main" && break
        sleep 0.1
    done
    if ! { normal_state "$dialog" && normal_state "$main"; }; then
        fail "a minimised New Game dialog left the program out of reach"
    fi
    echo "a minimised New Game dialog came back with the main window"

    # Rolled up from the window menu (which openbox offers whatever the dialog asks), it is
    # unrolled as the player goes back to the game: a click on the main window.
    shaded() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SHADED; }
    unshaded() { ! shaded "$1"; }
    "$checker" shade "$dialog" || fail "no roll-up request could be sent"
    wait_until 3 shaded "$dialog" || fail "openbox did not roll New Game up"
    xdotool mousemove --window "$main" 396 300 click 1
    wait_until 3 unshaded "$dialog" || fail "a click on the main window left New Game rolled up"
    echo "a rolled-up New Game dialog is unrolled by a click on the main window"
fi

help_from_dialog "$dialog" "the first New Game dialog"

# A click on the main window, which the dialog blocks, leaves the keyboard in the dialog, above.
xdotool mousemove --window "$main" 396 300 click 1
wait_until 3 has_focus "$dialog" ||
    fail "a click on the blocked main window took the keyboard from New Game"
wait_until 3 stacked_above "$dialog" "$main" || fail "a click on the main window hid New Game"
echo "a click on the blocked main window leaves the keyboard in New Game, above it"

# The help opens beside the game, on the screen and clear of the game's menu bar, which ends
# where the game's client area begins.
give_focus "$dialog"
xdotool key Escape
wait_closed "New Game"
frame_of "$main"
main_x=$FX main_y=$FY main_w=$FW
read -r _ _ client_y < <("$checker" board $((FX + FW / 2)) "$FY" | grep '^origin ')
((main_y < client_y)) || fail "no menu bar found above the client area"
give_focus "$main"
xdotool key F1
help=$(window_named "Tarnivel Help" 10) || fail "Contents opened no help window"
sleep 0.5
frame_of "$help"
((FX >= 0 && FY >= 0 && FX + FW <= screen_w && FY + FH <= screen_h)) ||
    fail "the help window's frame ${FW}x$FH at $FX,$FY is not on the screen"
((FY >= client_y || FX >= main_x + main_w || FX + FW <= main_x)) ||
    fail "the help window (${FW}x$FH at $FX,$FY) lies over the game's menu bar (above y $client_y)"
echo "the help window opens at $FX,$FY, clear of the game's menu bar"

if [ "$mode" = openbox ]; then
    # F1 brings a minimised help back.
    xdotool windowminimize "$help"
    wait_until 3 minimised "$help" || fail "the help window could not be minimised"
    give_focus "$main"
    xdotool key F1
    wait_until 3 normal_state "$help" || fail "F1 left the minimised help window minimised"
    echo "F1 restores the minimised help window"
fi

# With the New Game dialog open, the help still scrolls, and Esc closes it.
give_focus "$main"
xdotool key ctrl+n
dialog=$(window_named "New Game" 10) || fail "New Game opened no dialog"
sleep 0.5
check_centred "$dialog" "a later New Game dialog"
frame_of "$help"
"$checker" shot "$work/help-before.png" "$FX" "$((FY + FH / 2))" "$FW" "$((FH / 2))"
xdotool mousemove $((FX + FW / 2)) $((FY + FH * 3 / 4)) click 5 click 5 click 5
help_scrolled() {
    "$checker" shot "$work/help-after.png" "$FX" "$((FY + FH / 2))" "$FW" "$((FH / 2))"
    ! cmp -s "$work/help-before.png" "$work/help-after.png"
}
wait_until 5 help_scrolled ||
    fail "the help window did not scroll while the New Game dialog was open"
echo "the help window scrolls while the New Game dialog is open"
# A click in the help gives it the keyboard, but the dialog stays above it.
xdotool click 1
wait_until 3 has_focus "$help" || fail "a click in the help did not give it the keyboard"
wait_until 3 stacked_above "$dialog" "$help" || fail "a click in the help raised it over New Game"
echo "a click in the help leaves the New Game dialog above it"
give_focus "$help"
xdotool key Escape
window_gone "Tarnivel Help" 5 || fail "Esc did not close the help window"
xdotool search --onlyvisible --name "^New Game\$" >/dev/null 2>&1 ||
    fail "Esc in the help window closed the New Game dialog"
echo "Esc closed the help window; the New Game dialog stayed open"

# The dialog has the keyboard again: what is typed now lands in it.
wait_until 3 has_focus "$dialog" || fail "closing the help did not give New Game the keyboard back"
xdotool type --delay 20 "Ann"
xdotool key Return
wait_closed "New Game"
sleep 0.5
# Each of them wears the dialogs' frame, is centred and opens the help with F1.
check_later_dialog() {
    check_dialog_frame "$1" "$2"
    check_centred "$1" "$2"
    help_from_dialog "$1" "$2"
}
through_the_later_dialogs check_later_dialog
if [ "$mode" = none ]; then
    (($(frame_requests) == probe_requests)) ||
        fail "the dialogs asked a window manager that has gone for their frames"
    echo "no dialog asked the window manager that has gone for its frame"
fi
echo "desktop windows ($mode): all checks passed"
