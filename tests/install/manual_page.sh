#!/usr/bin/env bash
# The installed manual page: man renders it with every groff warning on and none given, it has
# the sections a game's manual page has, and lexgrog reads its NAME line for the whatis
# database.
# usage: manual_page.sh PAGE
set -euo pipefail
page=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$page" ] || fail "no manual page at $page"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns: $warnings"
text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "HOW TO PLAY" FILES "EXIT STATUS" "SEE ALSO"; do
    grep -qx "$section" <<<"$text" || fail "no $section section"
done
# The synopsis is the program's name and a game to open, or one of its two options.
synopsis=$(sed -n '/^SYNOPSIS$/,/^[A-Z]/p' <<<"$text" | sed -n '2,$p' | grep -v '^[A-Z]' | tr -s ' \n' ' ')
[ "$synopsis" = " tarnivel [--] [file] tarnivel --help | --version " ] || fail "synopsis: '$synopsis'"
# The page names nothing the package does not ship.
if grep -n -e 'selfplay' -e 'translations/' "$page" <<<"$text" -; then
    fail "the page names a tool or folder the package does not ship"
fi
name=$(lexgrog "$page") || fail "lexgrog cannot read the page: $name"
[ "$name" = "$page: \"tarnivel - board game of Swords and Shields on a square board\"" ] ||
    fail "lexgrog reads: $name"
echo "manual page: renders without warnings, sections and NAME in order"
