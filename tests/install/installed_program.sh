#!/usr/bin/env bash
# The installed game, started as a desktop starts it, by its desktop entry's command: its
# window carries the class the entry names (so that docks match the two), the New Game dialog
# appears, Contents shows the help document installed in the game's data folder, and Quit ends
# it; and the same in German under LANGUAGE=de, from the catalogue built into the program (a
# damaged one in the data folder is not read) and the German help.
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

entry="$prefix/share/applications/org.tarnivel.tarnivel.desktop"
entry_value() { sed -n "s/^$1=//p" "$entry"; }
command=$(entry_value Exec)
[ "$command" = "tarnivel %f" ] || fail "the desktop entry runs '$command'"
# Started without a file, as from a menu: the desktop drops the field code.
command=${command% %f}
[ -x "$prefix/bin/tarnivel" ] || fail "no program in $prefix/bin"
[ ! -e "$prefix/bin/tarnivel.HLP" ] || fail "a help file lies in $prefix/bin"
[ -f "$prefix/share/games/tarnivel/tarnivel.HLP" ] ||
    fail "no help file in $prefix/share/games/tarnivel"

start_x_session

# Starts the program by the entry's command, with the environment in $1, on a search path that
# leads to the prefix and from elsewhere, so that nothing is found by the working directory; sees
# its New Game dialog, called $2, and its main window (in `main`); closes the dialog, opens the
# help, called $3, which must show the installed document, and quits. $4 says in what language.
# Once the New Game dialog is seen, `after_new_game` runs, if there is one.
run_installed() {
    local environment=$1 new_game=$2 help_title=$3 language=$4
    rm -rf "${XDG_STATE_HOME:?}"
    # shellcheck disable=SC2086
    (cd "$work" && PATH="$prefix/bin:$PATH" exec env $environment $command) \
        >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=($program_pid)

    window_named "$new_game" 20 >/dev/null || fail "$language: the New Game dialog did not appear"
    main=$(window_named "Tarnivel" 5) || fail "$language: the main window is not shown"
    echo "$language: the installed program shows the New Game dialog"
    if declare -F after_new_game >/dev/null; then
        after_new_game
    fi

    xdotool key Escape
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$new_game\$" >/dev/null 2>&1 || break
        sleep 0.1
    done
    xdotool windowfocus --sync "$main"
    xdotool key F1
    help=$(window_named "$help_title" 10) || fail "$language: Contents opened no help window"
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$help")"
    # The document begins with the program's logo, drawn pixel for pixel: seeing it means the
    # installed document was read (a missing file only gives a line of text).
    "$checker" find logo "$X" "$Y" "$WIDTH" "$HEIGHT" >/dev/null ||
        fail "$language: the help window does not show the installed help document"
    echo "$language: Contents shows the installed help document"

    # With no window manager to activate windows, the keyboard focus is given to the main
    # window directly.
    xdotool windowfocus --sync "$main"
    xdotool key ctrl+q
    for _ in $(seq 50); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$program_pid" 2>/dev/null; then
        fail "$language: Quit did not end the program"
    fi
    wait "$program_pid" || fail "$language: the program ended with status $?"
}

# A dock finds the entry of a window by the window's class: the entry whose StartupWMClass it
# is, which must be this entry and no other.
after_new_game() {
    class=$(xprop -id "$main" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
    [ -n "$class" ] || fail "the main window has no class: $(xprop -id "$main" WM_CLASS)"
    matching=$(grep -lx "StartupWMClass=$class" "$prefix"/share/applications/*.desktop || true)
    [ "$matching" = "$entry" ] ||
        fail "the window's class '$class' leads to '${matching:-no entry}', not to $(basename "$entry")"
    echo "the main window's class $class leads to $(basename "$entry")"
}
run_installed "" "New Game" "Tarnivel Help" "English"
unset -f after_new_game
# In German, from the catalogue built into the program and the German help installed in the
# game's data folder. The install has no catalogue file; one laid where an older program looked
# for it, damaged, is never read.
[ ! -e "$prefix/share/tarnivel/translations" ] || fail "catalogue files are installed"
mkdir -p "$prefix/share/tarnivel/translations"
head -c 4096 /dev/urandom >"$prefix/share/tarnivel/translations/tarnivel_de.qm"
run_installed "LANGUAGE=de" "Neues Spiel" "Tarnivel-Hilfe" "German"
rm -r "$prefix/share/tarnivel/translations"
echo "installed program: all steps passed"
