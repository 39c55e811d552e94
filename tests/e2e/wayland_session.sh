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
    # The compositor draws the pointer in its output: it is kept in the far corner.
    xdotool mousemove $((width - 1)) $((height - 1))
}

# Starts the program (the arguments after the program's path are its own) on Wayland, the X
# display out of its reach, as start_program does.
start_wayland_program() {
    start_program env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$wayland_display" "$@"
}
