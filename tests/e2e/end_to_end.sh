#!/usr/bin/env bash
# The real program under a virtual X server, played with real mouse and keyboard input:
# the New Game dialog, a name typed and Play pressed, a tile turned by a click and dragged onto
# the board, the computer's reply, Undo, and Quit while the computer thinks.
#
# usage: end_to_end.sh TARNIVEL SCREEN_CHECKER WORK_DIR
set -euo pipefail

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_program_test "$@"

start_program "$program"

dialog=$(window_named "New Game" 20) || fail "the New Game dialog did not appear"
main=$(window_named "Tarnivel" 5) || fail "the main window is not shown"
echo "New Game dialog shown"

# The main window asks for its frame, not its client area, at the screen's top-left corner
# (north-west gravity), so that a window manager keeps its title bar on the screen.
hints=$(xprop -id "$main" WM_NORMAL_HINTS)
grep -q 'user specified location: 0, 0$' <<<"$hints" || fail "the main window asks for no place at 0, 0"
grep -q 'window gravity: NorthWest$' <<<"$hints" ||
    fail "the main window's place is not its frame's: $(grep gravity <<<"$hints")"
echo "the main window's frame is placed at the top-left corner"

# The dialog opens with the focus in the Blue name box.
xdotool type --delay 20 "Ann"
window_position "$dialog"
xdotool mousemove $((X + 40 + 40)) $((Y + 192 + 16)) click 1
window_gone "New Game" 5 || fail "Play did not close the New Game dialog"
echo "Ann plays against the computer"

window_position "$main"
main_x=$X
main_y=$Y
board="$work/board.txt"
read_board() {
    "$checker" board "$main_x" "$main_y" >"$board" 2>/dev/null || fail "cannot read the window"
    read -r _ origin_x origin_y < <(grep '^origin ' "$board")
}
# What cell $1 or slot "$1 $2" shows.
cell_shows() { awk -v c="$1" '$1 == "cell" && $2 == c { print $3 }' "$board"; }
slot_shows() { awk -v s="$1" -v n="$2" '$1 == "slot" && $2 == s && $3 == n { print $4 }' "$board"; }
# The first cell that is empty and whose neighbours hold no tile, so that nothing can take a
# tile put there.
quiet_cell() {
    awk '$1 == "cell" { what[$2] = $3 }
         END {
             for (c = 0; c < 49; c++) {
                 if (what[c] != "empty") continue
                 r = int(c / 7); k = c % 7; ok = 1
                 if (r > 0 && what[c - 7] ~ /^[0-9]+$/) ok = 0
                 if (r < 6 && what[c + 7] ~ /^[0-9]+$/) ok = 0
                 if (k > 0 && what[c - 1] ~ /^[0-9]+$/) ok = 0
                 if (k < 6 && what[c + 1] ~ /^[0-9]+$/) ok = 0
                 if (ok) { print c; exit }
             }
         }' "$board"
}
# Screen coordinates of the middle of cell $1 and of Blue's slot $1.
cell_centre() { echo $((origin_x + 256 + 40 * ($1 % 7) + 20)) $((origin_y + 144 + 40 * ($1 / 7) + 20)); }
blue_slot_centre() {
    if [ "$1" -lt 9 ]; then
        echo $((origin_x + 184 + 48 * $1 + 20)) $((origin_y + 464 + 20))
    else
        echo $((origin_x + 208 + 48 * ($1 - 9) + 20)) $((origin_y + 512 + 20))
    fi
}
# Tiles of other seats on the board, one "cell picture" a line.
computer_tiles() { awk '$1 == "cell" && $3 ~ /^[0-9]+$/ && $3 >= 68 { print $2, $3 }' "$board"; }

# Blue is to move once its rack shows (the computer may have moved first).
wait_for_blue() {
    local deadline=$((SECONDS + $1))
    while [ $SECONDS -le $deadline ]; do
        read_board
        [ "$(slot_shows 0 16)" = "16" ] && return 0
        sleep 0.25
    done
    return 1
}
wait_for_blue 15 || fail "Blue's rack did not appear"

# A real drag with the mouse button held, in small steps, from Blue's slot $1 to cell $2. With
# $3, the cell must show picture $3 under the pointer before the button is let go, exactly:
# nothing of the drag itself shows over the preview.
drag_tile() {
    local from to
    read -r fx fy < <(blue_slot_centre "$1")
    read -r tx ty < <(cell_centre "$2")
    xdotool mousemove "$fx" "$fy"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    for step in $(seq 1 12); do
        xdotool mousemove $((fx + (tx - fx) * step / 12)) $((fy + (ty - fy) * step / 12))
        sleep 0.05
    done
    sleep 0.3
    if [ -n "${3:-}" ]; then
        read_board
        [ "$(cell_shows "$2")" = "$3" ] ||
            fail "during the drag cell $2 shows $(cell_shows "$2"), not the preview $3"
    fi
    xdotool mouseup 1
}

# Turn slot 0 (tile 0) once with a click: it shows picture pictureIndex(Blue, 1, 0) = 17.
read -r sx sy < <(blue_slot_centre 0)
xdotool mousemove "$sx" "$sy" click 1
sleep 0.5
read_board
[ "$(slot_shows 0 0)" = "17" ] || fail "a click did not turn the tile (slot shows $(slot_shows 0 0))"
echo "a click turned the tile"

before=$(computer_tiles)
target=$(quiet_cell)
[ -n "$target" ] || fail "no free cell"
drag_tile 0 "$target" 17
echo "the dragged tile shows in the cell under the pointer, and nothing else there"
sleep 0.4
read_board
[ "$(cell_shows "$target")" = "17" ] ||
    fail "cell $target shows $(cell_shows "$target") after the drop, not picture 17"
[ "$(slot_shows 0 0)" = "none" ] || fail "the slot still shows its tile after the drop"
echo "the dropped tile shows on cell $target at its rotation"
dropped_at=$SECONDS

# The computer's tile appears within 12 seconds of the drop.
replied=""
while [ $((SECONDS - dropped_at)) -le 12 ]; do
    read_board
    if [ "$(computer_tiles)" != "$before" ]; then
        replied=yes
        break
    fi
    sleep 0.25
done
[ -n "$replied" ] || fail "the computer did not move within 12 seconds"
echo "the computer replied"
wait_for_blue 5 || fail "Blue is not to move after the computer's reply"

# A second tile, taken back by Undo while the computer thinks about its reply.
target=$(quiet_cell)
[ -n "$target" ] || fail "no free cell for the second tile"
drag_tile 1 "$target"
sleep 0.4
read_board
[ "$(cell_shows "$target")" = "1" ] || fail "the second tile is not on cell $target"
sleep 3
xdotool key ctrl+z
sleep 0.5
read_board
[ "$(cell_shows "$target")" = "empty" ] || fail "Undo left cell $target showing $(cell_shows "$target")"
[ "$(slot_shows 0 1)" = "1" ] || fail "Undo did not return the tile to Blue's rack"
echo "Undo took the tile back"

# A third tile; Quit while the computer thinks ends the program at once, with status 0.
target=$(quiet_cell)
drag_tile 2 "$target"
sleep 3
xdotool key ctrl+q
expect_exit 500 "Quit while the computer thinks"
echo "Quit ended the program within half a second"
echo "end-to-end: all steps passed"
