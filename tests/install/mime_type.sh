#!/usr/bin/env bash
# The installed type of the game's records: shared-mime-info takes it without a complaint, by
# the glob *.tarnivel and by the start event at the beginning of a record, and the desktop entry
# opens it with the game.
# usage: mime_type.sh INSTALLED_DATA_DIR WORK_DIR
set -euo pipefail
data=$1
work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work/mime/packages"
cp "$data/mime/packages/org.tarnivel.tarnivel.xml" "$work/mime/packages/" ||
    fail "no file type installed in $data/mime/packages"
# In the search path, so that the tool only checks the file.
XDG_DATA_HOME="$work" update-mime-database "$work/mime" >"$work/log" 2>&1 || fail "update-mime-database: $(cat "$work/log")"
[ ! -s "$work/log" ] || fail "update-mime-database complains: $(cat "$work/log")"
[ -f "$work/mime/application/x-tarnivel-game.xml" ] || fail "the type application/x-tarnivel-game is missing"
grep -qx 'application/x-tarnivel-game:\*\.tarnivel' <(cut -d: -f2- "$work/mime/globs2") ||
    fail "no glob *.tarnivel: $(cat "$work/mime/globs2")"
grep -q '^application/x-tarnivel-game text/plain$' "$work/mime/subclasses" ||
    fail "a record is not text"
grep -aq '{"event":"start","version":' "$work/mime/magic" || fail "no magic for the start event"
grep -qx 'MimeType=application/x-tarnivel-game;' "$data/applications/org.tarnivel.tarnivel.desktop" ||
    fail "the desktop entry does not open records"
echo "mime type: all checks passed"
