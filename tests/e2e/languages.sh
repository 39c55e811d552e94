#!/usr/bin/env bash
# The real program in the build tree under a virtual X server, in the language of its
# environment: German for LANGUAGE=de and for LANG=de_DE.UTF-8 (its New Game dialog, main
# window and help window carry their German captions, and the help window shows the German
# document with its pictures), English for a language it has no catalogue for and for the C
# locale; its catalogues are inside it, so no catalogue file beside it changes that. Quit ends it each time with status 0.
#
# usage: languages.sh TARNIVEL SCREEN_CHECKER WORK_DIR
set -euo pipefail

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_program_test "$@"
program_time_limit=30

# Whether window $1 shows the logo.
shows_logo() {
    window_position "$1"
    "$checker" find logo "$X" "$Y" "$WIDTH" "$HEIGHT" >/dev/null
}

# Runs the program with the environment in $1 and expects the captions $2 (New Game dialog)
# and $3 (help window); $4 names the case.
expect_captions() {
    local environment=$1 new_game=$2 help_title=$3 case=$4
    : >"$work/program.log"
    # shellcheck disable=SC2086
    start_program env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $environment "$program"
    window_named "$new_game" 20 >/dev/null || fail "$case: no dialog called \"$new_game\""
    xdotool key Escape
    local main
    main=$(window_named "Tarnivel" 5) || fail "$case: the main window is not shown"
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$new_game\$" >/dev/null 2>&1 || break
        sleep 0.1
    done
    focus_window "$main"
    xdotool key F1
    local help
    help=$(window_named "$help_title" 10) || fail "$case: no help window called \"$help_title\""
    # The document begins with the logo, drawn pixel for pixel: a help file that is not there
    # would show a line of text instead.
    wait_until 5 shows_logo "$help" || fail "$case: the help window shows no help document"
    focus_window "$main"
    xdotool key ctrl+q
    expect_exit 5000 "$case: Quit"
    echo "$case: \"$new_game\" and \"$help_title\""
}

expect_captions "LANGUAGE=de LANG=C.UTF-8" "Neues Spiel" "Tarnivel-Hilfe" "LANGUAGE=de"
expect_captions "LANG=de_DE.UTF-8" "Neues Spiel" "Tarnivel-Hilfe" "LANG=de_DE.UTF-8"
expect_captions "LANGUAGE=tlh LANG=tlh_XX.UTF-8" "New Game" "Tarnivel Help" "an unknown language"
expect_captions "LANG=C" "New Game" "Tarnivel Help" "the C locale"
expect_captions "LANGUAGE=en:de LANG=C.UTF-8" "New Game" "Tarnivel Help" "English before German"

# A copy of the program with its help beside it carries its catalogues inside: it speaks German,
# quietly, with no catalogue file beside it and with a damaged one where a catalogue file would lie.
mkdir -p "$work/alone/translations"
cp "$program" "$(dirname "$program")/tarnivel.HLP" "$(dirname "$program")/tarnivel_de.HLP" \
    "$work/alone/"
program="$work/alone/tarnivel"
expect_captions "LANGUAGE=de LANG=C.UTF-8" "Neues Spiel" "Tarnivel-Hilfe" "no catalogue file"
[ ! -s "$work/program.log" ] || fail "no catalogue file: the program said: $(cat "$work/program.log")"
head -c 4096 /dev/urandom >"$work/alone/translations/tarnivel_de.qm"
expect_captions "LANGUAGE=de LANG=C.UTF-8" "Neues Spiel" "Tarnivel-Hilfe" "a damaged catalogue file"
[ ! -s "$work/program.log" ] ||
    fail "a damaged catalogue file: the program said: $(cat "$work/program.log")"
echo "languages: all cases passed"
