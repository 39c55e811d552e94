#!/usr/bin/env bash
# Where a screen reader's focus stands when a window over the game closes: after the About box,
# the Save Game and the Open Game dialogs, the focus is the keyboard's mark again (the rack tile
# picked with the arrows), without a window manager and under openbox. The focus is read as a
# screen reader hears of it: the accessibility bus's focus events, which the program sends only
# while a listener has asked for them.
#
# usage: focus_returns.sh none|openbox TARNIVEL SCREEN_CHECKER WORK_DIR   (under dbus-run-session)
set -euo pipefail

mode=$1
shift
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_program_test "$@"
if [ "$mode" = openbox ]; then
    start_window_manager
fi

start_accessibility_bus || fail "the accessibility bus did not start"
# A listener for focus events, as a screen reader registers one, held for the whole test.
/usr/bin/python3 -c '
import dbus, sys, time
bus = dbus.bus.BusConnection(sys.argv[1])
registry = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/registry")
registry.RegisterEvent("object:state-changed:focused", dbus.Array([], signature="s"), "",
                       dbus_interface="org.a11y.atspi.Registry")
print("listening", flush=True)
time.sleep(600)
' "$bus" >"$work/listener.log" 2>&1 &
pids+=($!)
wait_until 5 grep -q listening "$work/listener.log" || fail "no listener: $(cat "$work/listener.log")"
dbus-monitor --address "$bus" \
    "type='signal',interface='org.a11y.atspi.Event.Object',member='StateChanged'" \
    >"$work/events.log" 2>&1 &
pids+=($!)

: >"$work/program.log"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_program "$program"
dialog=$(window_named "New Game" 20) || fail "the New Game dialog did not appear"
main=$(window_named "Tarnivel" 5) || fail "the main window is not shown"
name_ann_and_bob "$dialog" "naming" give_focus
find_accessible_program
# The main window's own top-left corner (xdotool would count openbox's frame twice).
main_x=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ { print $NF }')
main_y=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ { print $NF }')
someone_to_move() { [ "$(seat_to_move)" != none ]; }
wait_until 5 someone_to_move || fail "no rack shows after Play"
colour=$([ "$(seat_to_move)" = 0 ] && echo Blue || echo Red)

# The object that the last focus event of the bus's log named, from its line $1 on.
last_focused() {
    tail -n "+$1" "$work/events.log" | awk '
        /member=StateChanged/ { match($0, /path=[^;]*/); path = substr($0, RSTART + 5, RLENGTH - 5); at = 1; next }
        at == 1 { at = ($0 ~ /string "focused"/) ? 2 : 0; next }
        at == 2 { if ($0 ~ /int32 1/) last = path; at = 0 }
        END { print last }'
}
# Whether the focus named since line $1 of the log is the marked tile.
mark_has_focus() {
    local path
    path=$(last_focused "$1")
    [ -n "$path" ] && [[ "$(accessible_name "$path")" == "(<'$colour tile 1:"* ]]
}

give_focus "$main"
xdotool key Right
wait_until 5 mark_has_focus 1 ||
    fail "the mark on $colour tile 1 did not take the focus: $(accessible_name "$(last_focused 1)" || echo nothing) has it"

# Opens the window called $1 with the command in the arguments after it, closes it with the key
# $2, and waits for the focus to come back to the mark.
close_and_expect_the_mark() {
    local title=$1 key=$2 window from
    shift 2
    "$@"
    window=$(window_named "$title" 10) || fail "$title did not open"
    from=$(($(wc -l <"$work/events.log") + 1))
    # A key that comes while the window is still getting ready (a file dialog reading its
    # folder) is lost, so the key is pressed again until the window goes.
    local tries
    for tries in 1 2 3; do
        give_focus "$window"
        xdotool key "$key"
        window_gone "$title" 3 && break
        [ "$tries" -lt 3 ] || fail "$title did not close"
    done
    wait_until 5 mark_has_focus "$from" ||
        fail "after $title closed the focus is on $(accessible_name "$(last_focused "$from")" || echo nothing)"
    echo "$title closed: the focus is on the mark again"
}
about() { open_about "$main" give_focus >/dev/null || fail "the About box did not open"; }
keys_in_main() {
    give_focus "$main"
    xdotool key "$1"
}
close_and_expect_the_mark "About Tarnivel" Return about
close_and_expect_the_mark "Save Game" Escape keys_in_main ctrl+shift+s
close_and_expect_the_mark "Open Game" Escape keys_in_main ctrl+o

give_focus "$main"
xdotool key ctrl+q
expect_exit 3000 "Quit"
if grep -E "Sanitizer|runtime error" "$work/program.log" >&2; then
    fail "the sanitizers found something"
fi
echo "focus returns ($mode): all cases passed"
