# Shared by the tests that run the real program on Wayland. Sourced after x_session.sh, on its X
# session: weston's X11 backend shows the compositor's output as a window of that X server and
# gives its seat the X server's keyboard and pointer, so that xdotool's input, sent to the X
# server, reaches the program through the compositor, as a desktop's own input would.

# The same seed for every run: the game takes its seed from the wall clock, which is stopped at
# one moment for the program (its steady clock, which times the pauses and the computer's
# thinking, runs as ever), so that two runs given the same input play the same game.
seeded=(env LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
    "FAKETIME=2027-01-01 00:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1
    "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")

# Starts weston on the X session with an output as large as the X screen, no panel, no
# animations and no on-screen keyboard, listening on the socket named in `wayland_display`
# (which only the program is told of: everything else of the test stays on X).
start_wayland_compositor() {
    local config="$work/weston.ini" width height
    read -r width height < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 }
                                                  END { print w, h }')
    cat >"$config" <<'EOF'
[core]
xwayland=false
idle-time=0
[input-method]
path=/bin/true
[shell]
panel-position=none
background-color=0xff000000
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[keyboard]
keymap_layout=us
EOF
    wayland_display=tarnivel-e2e
    weston --backend=x11-backend.so --use-pixman --config="$config" --width="$width" \
        --height="$height" --socket="$wayland_display" --log="$work/weston.log" \
        >"$work/weston.out" 2>&1 &
    pids+=($!)
    wait_until 10 test -S "$XDG_RUNTIME_DIR/$wayland_display" || fail "weston did not start"
    weston_output_shown() { xwininfo -root -tree | grep -q '"Weston Compositor'; }
    wait_until 10 weston_output_shown || fail "weston shows no output"
    # weston moves its pointer by the X pointer's moves, the first lost: moved to the far corner
    # and back to the near one, where its own stops too, the two pointers go together from then
    # on. The compositor draws its pointer in its output: it is kept in the far corner.
    local at
    for at in "1 1" "$((width - 1)) $((height - 1))" "0 0" "$((width - 1)) $((height - 1))"; do
        # shellcheck disable=SC2086 # two numbers
        xdotool mousemove $at
        sleep 0.1
    done
}

# Starts the program (the arguments after the program's path are its own) on Wayland, the X
# display out of its reach, as start_program does.
# Under LeakSanitizer the stacks of allocations are followed to their end, so that what Qt's
# Wayland plugins (unloaded by then) leave is traced back to the libraries that the suppressions
# name.
start_wayland_program() {
    local leaks=()
    if [ -n "${LSAN_OPTIONS:-}" ]; then
        leaks=("LSAN_OPTIONS=$LSAN_OPTIONS:fast_unwind_on_malloc=0")
    fi
    start_program env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$wayland_display" \
        "${leaks[@]}" "$@"
}

# What the main window shows, its client area's top-left corner at ($origin_x, $origin_y) on the
# screen, read into $board (see x_session.sh's cell_shows and slot_shows). The people's seats are
# in the array `people`.
read_client() {
    board="$work/board.txt"
    "$checker" board "$origin_x" "$origin_y" >"$board" 2>/dev/null || return 1
}
# Whether seat $1's rack shows (its last tile, which no step here plays, in its slot).
rack_shown() { [ "$(slot_shows "$1" 16)" = "$(($1 * 68 + 16))" ]; }
tiles_on_board() { awk '$1 == "cell" && $3 ~ /^[0-9]+$/' "$board" | wc -l; }
is_person() {
    local seat
    for seat in "${people[@]}"; do
        [ "$seat" = "$1" ] && return 0
    done
    return 1
}
# The seat whose rack shows, or "none".
shown_rack() {
    local seat
    for seat in 0 1 2 3; do
        rack_shown "$seat" && echo "$seat" && return 0
    done
    echo none
}
# Whether a person is to move with $1 tiles on the board (any number without $1); sets `mover`.
person_to_move() {
    read_client || return 1
    mover=$(shown_rack)
    [ "$mover" != none ] && is_person "$mover" && { [ -z "${1:-}" ] || [ "$(tiles_on_board)" = "$1" ]; }
}
# Places the lowest tile of the person to move with keys: Enter takes it to the board, where
# the cursor starts on the centre cell (row 3, column 3), the arrows take it to the first free
# cell, and Enter places it there.
place_by_keys() {
    read_client || fail "$pass: cannot read the window"
    local target keys=(Return) row column
    target=$(awk '$1 == "cell" && $3 == "empty" { print $2; exit }' "$board")
    [ -n "$target" ] || fail "$pass: no free cell"
    row=$((target / 7))
    column=$((target % 7))
    for ((; row < 3; row++)); do keys+=(Up); done
    for ((; row > 3; row--)); do keys+=(Down); done
    for ((; column < 3; column++)); do keys+=(Left); done
    for ((; column > 3; column--)); do keys+=(Right); done
    xdotool key --delay 80 "${keys[@]}" Return
}
# Whether the rack of a seat other than $1 shows: the turn after $1's placement has begun.
next_seat_after() {
    read_client || return 1
    mover=$(shown_rack)
    [ "$mover" != none ] && [ "$mover" != "$1" ]
}

# After the program is told to end on Wayland (the close button, Quit; $1 names the case): the
# window goes within $2 milliseconds, and the program ends with status 0 within $3. Qt 6.4's
# Wayland platform now and then never finishes its own teardown after the program has left its
# event loop (its Wayland event thread waits in wl_display_read_events, and the main thread for
# it in ~QWaylandDisplay): unless TARNIVEL_STRICT_WAYLAND_EXIT=1, a program left there once its
# window has gone is told of and ended, and the test goes on.
expect_closed() {
    local deadline=$(($(date +%s%N) + $2 * 1000000))
    while "$checker" client >/dev/null 2>&1; do
        [ "$(date +%s%N)" -le "$deadline" ] || fail "$1: the window was still shown $2 ms later"
        sleep 0.05
    done
    if [ "${TARNIVEL_STRICT_WAYLAND_EXIT:-0}" != 1 ]; then
        deadline=$(($(date +%s%N) + $3 * 1000000))
        while kill -0 "$program_pid" 2>/dev/null && [ "$(date +%s%N)" -le "$deadline" ]; do
            sleep 0.05
        done
        if kill -0 "$program_pid" 2>/dev/null; then
            echo "KNOWN: $1: the window closed, but Qt's Wayland teardown did not end; ended"
            kill "$program_pid"
            wait "$program_pid" || true
            return 0
        fi
    fi
    expect_exit "$3" "$1"
}
