# Shared by the tests that run the real program under a virtual X server. Sourced, not run;
# the sourcing script sets `work` (a scratch directory) and `checker` (tarnivel-screen), or has
# begin_program_test set them.

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        "$checker" shot "$work/failure.png" >/dev/null 2>&1 || true
        echo "screen saved in $work/failure.png" >&2
    fi
    exit 1
}

pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT

# Starts a virtual X server on a free display (told by the server itself), its screen
# `x_screen` (default 1280x1024x24), and points DISPLAY at it; everything started with its pid in `pids` ends with the script. The server does not
# reset when its last client leaves, so that a program started right after another has quit
# does not meet a server in the middle of its reset.
start_x_session() {
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 "${x_screen:-1280x1024x24}" -nolisten tcp -noreset \
        >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "the X server did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    # The program keeps its unfinished game here: each test starts with none, and never sees
    # or changes the user's own.
    export XDG_STATE_HOME="$work/state"
    unset QT_QPA_PLATFORM
}

# Starts openbox on the X session, with its own default settings rather than a user's, and waits
# until it handles events, as a desktop's window manager does long before a game starts: it names
# itself on the root window earlier than that, while still reading its theme.
start_window_manager() {
    export XDG_CONFIG_HOME="$work/config"
    mkdir -p "$XDG_CONFIG_HOME"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    "$checker" wm-ready 20 || fail "openbox did not start"
}

# For a test run as `SCRIPT TARNIVEL SCREEN_CHECKER WORK_DIR`: sets `program`, `checker` and
# `work` from those arguments, empties the work folder and starts the X session.
begin_program_test() {
    program=$1
    checker=$2
    work=$3
    rm -rf "$work"
    mkdir -p "$work"
    start_x_session
}

# The id of the window called exactly $1, waiting up to $2 seconds for it.
window_named() {
    local id deadline=$((SECONDS + $2))
    while [ $SECONDS -le $deadline ]; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds for the window called exactly $1 to go; fails (status 1) if it is still
# shown then.
window_gone() {
    local deadline=$((SECONDS + $2))
    while [ $SECONDS -le $deadline ]; do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# Runs the command in the arguments after $1 every 0.2 s until it succeeds, for up to $1 seconds;
# status 1 if it never does.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# Sets X and Y to the screen position of window $1.
window_position() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
}


# Starts the program, the command in the arguments, with its output in $work/program.log and
# its pid in `program_pid`. It runs for at most `program_time_limit` seconds (default 60), so
# that a program that hangs ends its test rather than holding up the test run. Each start finds
# no game kept from an earlier one, unless `keep_state` is set.
start_program() {
    [ -n "${keep_state:-}" ] || rm -rf "${XDG_STATE_HOME:?}"
    timeout --kill-after=2 "${program_time_limit:-60}" "$@" >>"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=($program_pid)
}

# Opens the About box of main window $1 from the keyboard, Help menu and About item by their
# access keys, through focus_window or the command in $2; prints the box's window id, or fails
# (status 1). A key that comes before the menu has opened is lost, so a menu that does not
# answer is closed and opened again.
open_about() {
    local about
    for _ in 1 2 3; do
        ${2:-focus_window} "$1"
        xdotool key alt+h
        sleep 0.3
        xdotool key a
        about=$(window_named "About Tarnivel" 3) && echo "$about" && return 0
        xdotool key Escape
    done
    return 1
}

# Gives window $1 the keyboard focus; there is no window manager to do it.
focus_window() {
    timeout 5 xdotool windowfocus --sync "$1" || fail "window $1 did not take the focus"
}

# The steps below follow the script's `mode`: "openbox" when it runs under openbox (started by
# start_window_manager), anything else without a window manager.

# Window $1 takes the keyboard focus, through the window manager when there is one.
give_focus() {
    if [ "${mode:-}" = openbox ]; then
        timeout 5 xdotool windowactivate --sync "$1" || fail "window $1 did not become active"
    else
        focus_window "$1"
    fi
}

# Whether window $1 has the keyboard focus.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Whether window $1 stands above window $2 in the stacking order (bottom to top: the window
# manager's list of its clients, or the root window's children when there is none).
stacked_above() {
    local order w i=0 at_a=-1 at_b=-1
    if [ "${mode:-}" = openbox ]; then
        order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //; s/,//g')
    else
        # xwininfo lists the children from the top down.
        order=$(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }' | tac)
    fi
    for w in $order; do
        [ "$((w))" = "$1" ] && at_a=$i
        [ "$((w))" = "$2" ] && at_b=$i
        i=$((i + 1))
    done
    ((at_b >= 0 && at_a > at_b))
}

# Waits up to $1 milliseconds for the program to end, and fails, naming what $2 says was done,
# unless it ended by then with status 0 (or, when $3 is "failure", with a status other than 0
# that is not the time limit's or a signal's).
expect_exit() {
    local deadline=$(($(date +%s%N) + $1 * 1000000)) status
    while kill -0 "$program_pid" 2>/dev/null; do
        [ "$(date +%s%N)" -le "$deadline" ] || fail "$2: the program was still running $1 ms later"
        sleep 0.02
    done
    wait "$program_pid" && status=0 || status=$?
    if [ "${3:-}" = failure ]; then
        [ "$status" != 0 ] && [ "$status" -lt 124 ] ||
            fail "$2: the program ended with status $status"
    else
        [ "$status" = 0 ] || fail "$2: the program ended with status $status"
    fi
}

# Starts the program, its output in a fresh $work/program.log, and sets `main` to its main window
# once the New Game dialog shows. $1 names the case.
start_game() {
    : >"$work/program.log"
    start_program "$program"
    window_named "New Game" 20 >/dev/null || fail "$1: the New Game dialog did not appear"
    main=$(window_named "Tarnivel" 5) || fail "$1: the main window is not shown"
}

# In the New Game dialog $1, names Ann (Blue) and Bob (Red) from the keyboard (Alt+R goes to
# Red's box) and presses Play with Enter; fails, naming $2, unless the dialog closes. The dialog
# gets the keyboard through focus_window or the command in $3.
name_ann_and_bob() {
    ${3:-focus_window} "$1"
    xdotool type --delay 20 "Ann"
    xdotool key alt+r
    xdotool type --delay 20 "Bob"
    xdotool key Return
    window_gone "New Game" 5 || fail "$2: Enter did not press Play"
}

# Plays the computer against itself: a lone "computer" entry gets a computer opponent. Its
# first move thinks for five seconds from Play (in nanoseconds, `play_started`), and its
# placement then pauses for two. Returns a second after Play.
start_computer_game() {
    start_game "$1"
    xdotool type --delay 20 "computer"
    xdotool key Return
    window_gone "New Game" 5 || fail "$1: Play set up no game"
    play_started=$(date +%s%N)
    sleep 1
}

# Starts the program, cancels its New Game dialog, chooses Strong in Computer Strength from the
# keyboard, and sets up a game of the computer against itself; $1 names the case.
start_strong_computer_game() {
    start_game "$1"
    xdotool key Escape
    window_gone "New Game" 5 || fail "$1: Cancel did not close the New Game dialog"
    focus_window "$main"
    # Game menu, up past Quit to Computer Strength, into it, down to Strong.
    xdotool key alt+g
    sleep 0.3
    xdotool key Up Up Right
    sleep 0.3
    xdotool key Down Return
    focus_window "$main"
    xdotool key ctrl+n
    window_named "New Game" 10 >/dev/null || fail "$1: New Game opened nothing"
    xdotool type --delay 20 "computer"
    xdotool key Return
    window_gone "New Game" 5 || fail "$1: Play set up no game"
}

# Opens the End Game question with its shortcut, and sets `question` to its window.
ask_end_game() {
    focus_window "$main"
    xdotool key ctrl+x
    question=$(window_named "End Current Game" 10) || fail "$1: End Game asked nothing"
}

# Ends the game with End Game, answered Yes, and sets `scores` to the End of Game dialog.
end_game_to_scores() {
    ask_end_game "$1"
    focus_window "$question"
    xdotool key Return
    scores=$(window_named "End of Game" 10) || fail "$1: Yes showed no scores"
}

# What the main window at screen position ($main_x, $main_y) shows, read into $work/board.txt:
# one line per cell and rack slot with the picture it shows.
read_board() {
    board="$work/board.txt"
    "$checker" board "$main_x" "$main_y" >"$board" 2>/dev/null || fail "cannot read the window"
}
cell_shows() { awk -v c="$1" '$1 == "cell" && $2 == c { print $3 }' "$board"; }
slot_shows() { awk -v s="$1" -v n="$2" '$1 == "slot" && $2 == s && $3 == n { print $4 }' "$board"; }

# In a game of Blue and Red, the seat whose rack shows: 0 Blue or 2 Red (for a game that never
# plays slot 16).
seat_to_move() {
    read_board
    if [ "$(slot_shows 0 16)" = "16" ]; then
        echo 0
    elif [ "$(slot_shows 2 16)" = "$((2 * 68 + 16))" ]; then
        echo 2
    else
        echo none
    fi
}
is_to_move() { [ "$(seat_to_move)" = "$1" ]; }

# Whether the board read now holds a tile on cell $1.
cell_holds() { read_board && [ "$(cell_shows "$1")" != empty ]; }
# Keys for a turn (the arguments after the first two), then waits for the tile on cell $1 and the
# turn to pass to seat $2.
keyed_turn() {
    local cell=$1 next=$2
    shift 2
    xdotool key --delay 60 "$@"
    wait_until 5 cell_holds "$cell" || fail "no tile on cell $cell"
    wait_until 10 is_to_move "$next" || fail "the turn did not pass to seat $next"
}

# Starts the accessibility bus in this D-Bus session (the test runs under dbus-run-session) and
# sets `bus` to its address; status 1 if it does not come up.
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    pids+=($!)
    bus=
    for _ in $(seq 50); do
        bus=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
            --method org.a11y.Bus.GetAddress 2>/dev/null | sed "s/^('\(.*\)',)$/\1/") || true
        [ -n "$bus" ] && return 0
        sleep 0.1
    done
    return 1
}

# Sets `app` to the bus name of the program started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, the
# first application the registry lists, waiting up to five seconds for it.
find_accessible_program() {
    app=
    for _ in $(seq 50); do
        app=$(gdbus call --address "$bus" --dest org.a11y.atspi.Registry \
            --object-path /org/a11y/atspi/accessible/root \
            --method org.a11y.atspi.Accessible.GetChildAtIndex 0 2>/dev/null |
            sed "s/^(('\([^']*\)'.*/\1/") || true
        [ -n "$app" ] && [ "$app" != "(('', '/org/a11y/atspi/null'),)" ] && break
        sleep 0.1
    done
}

# The spoken name of the program's accessible object at path $1, as gdbus prints it.
accessible_name() {
    gdbus call --address "$bus" --dest "$app" --object-path "$1" \
        --method org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name 2>/dev/null
}

# The path of the program's accessible object whose spoken name begins with $1, found by walking
# the tree; status 1 if there is none.
find_named() {
    local queue=(/org/a11y/atspi/accessible/root) path name children
    while [ ${#queue[@]} -gt 0 ]; do
        path=${queue[0]}
        queue=("${queue[@]:1}")
        name=$(accessible_name "$path" || true)
        if [[ $name == "(<'$1"* ]]; then
            echo "$path"
            return 0
        fi
        children=$(gdbus call --address "$bus" --dest "$app" --object-path "$path" \
            --method org.a11y.atspi.Accessible.GetChildren 2>/dev/null |
            grep -o "'/org/a11y/atspi/accessible/[^']*'" | tr -d "'" || true)
        for child in $children; do
            queue+=("$child")
        done
    done
    return 1
}
