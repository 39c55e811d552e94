#!/usr/bin/env bash
# The real program on Wayland (weston, nested in the virtual X server), played with real key
# presses, against the same game on X11: a game set up in the New Game dialog, its first
# placements by keys, a computer's moves with no input, Undo, the help window and the End of Game
# dialog. The game is played first on X11, where every screen along the way is kept, then on
# Wayland with the same seed and the same keys, where each of those screens must show, pixel for
# pixel, within a few seconds of the step that leads to it and with no input meanwhile.
#
# usage: wayland_play.sh two|four TARNIVEL SCREEN_CHECKER WORK_DIR
#   two: Ann (Blue) and the computer; four: Ann (Blue), Bob (Red) and two computer seats
set -euo pipefail

seats=$1
shift
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
# shellcheck source=wayland_session.sh
source "$(dirname "$0")/wayland_session.sh"
begin_program_test "$@"

case "$seats" in
    two) people=(0) ;;
    four) people=(0 2) ;;
    *) fail "no such game: $seats" ;;
esac

# The size of the main window's client area.
client_w=792
client_h=554

# The platform of the pass that runs: x11 first, then wayland.
pass=""
# The client area's top-left corner on the screen, once the game shows.
origin_x=""
origin_y=""

# Gives the keyboard to the window called $1: on X, with no window manager, the test does it;
# on Wayland the compositor gives it to the window shown last, or back to the main window.
keyboard_to() {
    if [ "$pass" = x11 ]; then
        focus_window "$(window_named "$1" 10)" || fail "no window called $1"
    fi
}

# The screen called $1: the main window's client area, or, with $2, the window called $2 (all
# of it, which on X with no window manager is its client area; with $3, "W H", only its top-left
# W x H pixels). On X11 it is kept; on Wayland it must show somewhere on the screen, exactly,
# within five seconds.
screen_shows() {
    local name=$1 window=${2:-} crop=${3:-} reference="$work/x11-$1.png" geometry
    if [ "$pass" = x11 ]; then
        sleep 0.5
        if [ -n "$window" ]; then
            geometry=$(xwininfo -id "$(window_named "$window" 5)" |
                awk -v crop="$crop" '
                    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
                    /Width:/ { w = $2 } /Height:/ { h = $2 }
                    END { if (crop != "") { split(crop, c, " "); w = c[1]; h = c[2] }
                          print x, y, w, h }')
            # shellcheck disable=SC2086 # four numbers
            "$checker" shot "$reference" $geometry || fail "cannot keep the screen $name"
        else
            "$checker" shot "$reference" "$origin_x" "$origin_y" "$client_w" "$client_h" ||
                fail "cannot keep the screen $name"
        fi
        echo "X11: $name kept"
        return 0
    fi
    if wait_until 5 "$checker" locate "$reference" >/dev/null; then
        echo "Wayland: $name shows as on X11"
        return 0
    fi
    local differing=""
    if [ -z "$window" ]; then
        read -r _ differing < <("$checker" differ "$reference" "$origin_x" "$origin_y")
        differing=" ($differing pixels of the client area differ)"
    fi
    "$checker" shot "$work/wayland-$name.png"
    fail "Wayland: $name does not show as on X11$differing; see $work/wayland-$name.png"
}

# One whole pass of the game on the platform $1.
play() {
    pass=$1
    : >"$work/program.log"
    if [ "$pass" = x11 ]; then
        start_program "${seeded[@]}" "$program"
    else
        start_wayland_program "${seeded[@]}" "$program"
    fi
    local deadline=$((SECONDS + 20))
    until "$checker" locate "$work/x11-new-game-dialog.png" >/dev/null 2>&1 ||
        { [ "$pass" = x11 ] && window_named "New Game" 1 >/dev/null; }; do
        [ $SECONDS -lt $deadline ] || fail "$pass: the New Game dialog did not appear"
        sleep 0.2
    done
    if [ "$pass" = x11 ]; then
        # Its buttons: above them, the text cursor blinks in Blue's box.
        local geometry
        geometry=$(xwininfo -id "$(window_named "New Game" 5)" |
            awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
                 /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y + h - 70, w, 70 }')
        # shellcheck disable=SC2086 # four numbers
        "$checker" shot "$work/x11-new-game-dialog.png" $geometry
    else
        echo "Wayland: the New Game dialog's buttons show as on X11"
    fi
    keyboard_to "New Game"
    xdotool type --delay 30 "Ann"
    if [ "$seats" = four ]; then
        xdotool key alt+g
        xdotool type --delay 30 "computer"
        xdotool key alt+r
        xdotool type --delay 30 "Bob"
        xdotool key alt+k
        xdotool type --delay 30 "computer"
    fi
    xdotool key Return
    sleep 1
    if [ "$pass" = x11 ]; then
        window_gone "New Game" 5 || fail "x11: Enter did not press Play"
        main=$(window_named "Tarnivel" 5) || fail "x11: no main window"
        read -r _ origin_x origin_y < <("$checker" board 0 0 | grep '^origin ')
    else
        wait_until 5 "$checker" client >/dev/null || fail "Wayland: the game's window does not show"
        read -r _ origin_x origin_y < <("$checker" client)
    fi

    # The first person to move, after any computer seat's move that comes first.
    wait_until 20 person_to_move || fail "$pass: no person is to move after Play"
    screen_shows first-turn
    keyboard_to "Tarnivel"

    local placer placed
    for step in 1 2; do
        placer=$mover
        place_by_keys
        # The next seat's turn, once the placement's pause is over: a computer thinking, or the
        # next person.
        wait_until 8 next_seat_after "$placer" || fail "$pass: placement $step did not end its pause"
        screen_shows "after-placement-$step"
        wait_until 20 person_to_move || fail "$pass: no person is to move after placement $step"
        screen_shows "turn-after-placement-$step"
    done

    # Undo takes the person's next tile back, in the turn that follows it.
    placer=$mover
    placed=$(tiles_on_board)
    place_by_keys
    wait_until 8 next_seat_after "$placer" || fail "$pass: the third placement did not end its pause"
    xdotool key ctrl+z
    wait_until 5 person_to_move "$placed" || fail "$pass: Undo did not take the tile back"
    [ "$mover" = "$placer" ] || fail "$pass: Undo gave the turn to seat $mover, not to $placer"
    screen_shows undone

    # The help window, and the game as it was once it has closed.
    xdotool key F1
    if [ "$pass" = x11 ]; then
        window_named "Tarnivel Help" 10 >/dev/null || fail "x11: F1 opened no help"
        # Its size, and so its text's lines, follow the room beside the game, which the frames
        # that the desktop draws take from: only its top, the navigation bar and the title, is
        # the same everywhere.
        screen_shows help "Tarnivel Help" "230 75"
        keyboard_to "Tarnivel Help"
    else
        screen_shows help
    fi
    xdotool key Escape
    if [ "$pass" = x11 ]; then
        window_gone "Tarnivel Help" 5 || fail "x11: Esc did not close the help"
    fi
    screen_shows after-help
    keyboard_to "Tarnivel"

    # End Game, answered Yes, and the End of Game dialog.
    xdotool key ctrl+x
    if [ "$pass" = x11 ]; then
        keyboard_to "End Current Game"
    else
        sleep 1
    fi
    xdotool key Return
    if [ "$pass" = x11 ]; then
        window_named "End of Game" 10 >/dev/null || fail "x11: Yes showed no scores"
        screen_shows scores "End of Game"
        keyboard_to "End of Game"
    else
        screen_shows scores
    fi
    xdotool key Return
    if [ "$pass" = x11 ]; then
        window_gone "End of Game" 5 || fail "x11: Enter did not close the scores"
    fi
    screen_shows game-over
    keyboard_to "Tarnivel"
    xdotool key ctrl+q
    if [ "$pass" = x11 ]; then
        expect_exit 5000 "$pass: Quit"
    else
        expect_closed "$pass: Quit" 2000 5000
    fi
    echo "$pass: the game played through"
}

play x11
for name in first-turn after-placement-1 turn-after-placement-1 undone help scores game-over; do
    [ -s "$work/x11-$name.png" ] || fail "X11 kept no screen $name"
done
start_wayland_compositor
play wayland
echo "wayland play ($seats seats): every screen as on X11"
