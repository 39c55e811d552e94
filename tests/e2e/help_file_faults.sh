#!/usr/bin/env bash
# The real program under a virtual X server with something wrong beside it where its help file
# belongs: no file, a folder, a named pipe, a file it may not read, an empty file, binary data,
# files far too large, documents nested or built beyond reason or costing the layout seconds, and
# documents whose pictures are a named pipe or /dev/zero. Each time Contents (F1) must open the
# help window promptly and show something in it (the viewer's word on what is wrong, or the
# document without the picture or what is beyond the help's limits), and Quit must then end the
# program with status 0. The test's own time limit bounds every case.
#
# usage: help_file_faults.sh TARNIVEL SCREEN_CHECKER WORK_DIR
set -euo pipefail

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_program_test "$@"

# Folders outside the work folder, made for a case run as another user, go with the script.
scratch=()
remove_scratch() {
    cleanup
    local dir
    for dir in "${scratch[@]}"; do
        rm -rf "$dir"
    done
}
trap remove_scratch EXIT

# Sets `dir` to a folder holding a copy of the program: one of the work folder, named $2, or
# when $1 is "shared" a world-readable one outside it, for a case run as another user.
program_folder() {
    if [ "$1" = shared ]; then
        dir=$(mktemp -d /tmp/tarnivel-help.XXXXXX)
        scratch+=("$dir")
        chmod 755 "$dir"
        cp "$program" "$dir/tarnivel"
        chmod 755 "$dir/tarnivel"
    else
        dir="$work/$2"
        mkdir -p "$dir"
        ln "$program" "$dir/tarnivel" 2>/dev/null || cp "$program" "$dir/tarnivel"
    fi
}

# The program in $1 is started (as user nobody when $2 says so), Contents is chosen, the help
# window must show something, and Quit must end the program. $3 names the case.
contents_and_quit() {
    local dir=$1 as_nobody=$2 case=$3 runner=()
    if [ "$as_nobody" = yes ]; then
        local home="$dir/home"
        mkdir -p "$home/runtime"
        chmod 700 "$home/runtime"
        chown -R nobody "$home"
        runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups
            env HOME="$home" XDG_RUNTIME_DIR="$home/runtime" XDG_STATE_HOME="$home/state")
        if [[ ${LSAN_OPTIONS:-} == *suppressions=* ]]; then
            # The sanitizer's suppressions must be readable by that user too.
            local supp=${LSAN_OPTIONS#*suppressions=}
            supp=${supp%%:*}
            cp "$supp" "$dir/lsan.supp"
            chmod 644 "$dir/lsan.supp"
            runner+=(LSAN_OPTIONS="${LSAN_OPTIONS/suppressions=$supp/suppressions=$dir/lsan.supp}")
        fi
    fi
    start_program "${runner[@]}" "$dir/tarnivel"

    window_named "New Game" 20 >/dev/null || fail "$case: the New Game dialog did not appear"
    local main help
    main=$(window_named "Tarnivel" 5) || fail "$case: the main window is not shown"
    xdotool key Escape
    window_gone "New Game" 5 || true
    focus_window "$main"
    xdotool key F1
    help=$(window_named "Tarnivel Help" 10) || fail "$case: Contents opened no help window"
    sleep 0.5
    kill -0 "$program_pid" 2>/dev/null || fail "$case: the program ended after Contents"
    eval "$(xdotool getwindowgeometry --shell "$help")"
    # Inside the viewer's frame, below its bar of Back and Home, text shows as pixels of another
    # colour than the page's.
    local ink
    ink=$("$checker" ink $((X + 8)) $((Y + 48)) $((WIDTH - 16)) $((HEIGHT - 56)))
    [ "${ink#ink }" -ge 50 ] || fail "$case: the help window shows nothing ($ink)"

    focus_window "$main"
    xdotool key ctrl+q
    expect_exit 5000 "$case: Quit after Contents"
    echo "$case: the help window says something, and Quit ends the program"
}

program_folder own missing
contents_and_quit "$dir" no "no help file"

program_folder own folder
mkdir "$dir/tarnivel.HLP"
contents_and_quit "$dir" no "a folder in the help file's place"

program_folder own pipe
mkfifo "$dir/tarnivel.HLP"
contents_and_quit "$dir" no "a named pipe in the help file's place"

program_folder own empty
: >"$dir/tarnivel.HLP"
contents_and_quit "$dir" no "an empty help file"

program_folder own binary
head -c 65536 "$program" >"$dir/tarnivel.HLP"
contents_and_quit "$dir" no "binary data as the help file"

program_folder own utf16
{ printf '\xff\xfe'; head -c 65536 "$program"; } >"$dir/tarnivel.HLP"
contents_and_quit "$dir" no "binary data after a UTF-16 byte-order mark"

# A help file that begins as a document and goes on far too long; sparse, so taking no disk.
program_folder own sparse
echo "<html><body><p>Help</p>" >"$dir/tarnivel.HLP"
truncate -s 1G "$dir/tarnivel.HLP"
contents_and_quit "$dir" no "a sparse help file of 1 GB"

program_folder own large
echo "<html><body><p>Help</p>" >"$dir/tarnivel.HLP"
truncate -s 300M "$dir/tarnivel.HLP"
contents_and_quit "$dir" no "a help file of 300 MB"

# Writes to $2 an HTML document of $1 boxes within each other, each opened by $3, closed by $4.
nested_document() {
    {
        printf '<html><body>'
        for _ in $(seq "$1"); do printf '%s' "$3"; done
        printf 'deepest'
        for _ in $(seq "$1"); do printf '%s' "$4"; done
        printf '</body></html>'
    } >"$2"
}

program_folder own tables
nested_document 5000 "$dir/tarnivel.HLP" "<table><tr><td>" "</td></tr></table>"
contents_and_quit "$dir" no "5,000 nested tables"

program_folder own lists
nested_document 20000 "$dir/tarnivel.HLP" "<ul><li>" "</li></ul>"
contents_and_quit "$dir" no "20,000 nested lists"

# Documents within every size and nesting limit whose layout would cost seconds: 65,000 line
# breaks in 8 nested tables (refused), and one letter under 131,000 combining accents (shown,
# the accents beyond a few dropped).
program_folder own breaks
{
    printf '<html><body>'
    for _ in $(seq 8); do printf '<table><tr><td>'; done
    head -c 260000 /dev/zero | tr '\0' 'x' | sed 's/xxxx/<br>/g'
    for _ in $(seq 8); do printf '</td></tr></table>'; done
    printf '</body></html>'
} >"$dir/tarnivel.HLP"
contents_and_quit "$dir" no "65,000 line breaks in 8 nested tables"

program_folder own accents
{
    printf '<html><body><p>Help a'
    for _ in $(seq 131); do printf '\xcc\x81%.0s' $(seq 1000); done
    printf '</p></body></html>'
} >"$dir/tarnivel.HLP"
contents_and_quit "$dir" no "131,000 combining accents on one letter"

# A document whose picture is a named pipe beside it, or /dev/zero: the document shows, the
# picture does not, and nothing waits.
program_folder own picture-pipe
mkfifo "$dir/picture.png"
echo '<html><body><p>Help</p><img src="picture.png"><p>More help</p></body></html>' \
    >"$dir/tarnivel.HLP"
contents_and_quit "$dir" no "a picture that is a named pipe"

program_folder own picture-zero
echo '<html><body><p>Help</p><img src="/dev/zero"><p>More help</p></body></html>' \
    >"$dir/tarnivel.HLP"
contents_and_quit "$dir" no "a picture that is /dev/zero"

# Permission bits do not stop the superuser reading: run as root, the program is run as user
# nobody for this case, from a copy that user can reach.
if [ "$(id -u)" -ne 0 ]; then
    program_folder own unreadable
    as_nobody=no
else
    program_folder shared
    as_nobody=yes
fi
echo "<html><body><p>Help</p></body></html>" >"$dir/tarnivel.HLP"
chmod 000 "$dir/tarnivel.HLP"
if [ "$as_nobody" = yes ] && ! setpriv --reuid=nobody --regid=nogroup --clear-groups \
    test -x "$dir/tarnivel"; then
    echo "SKIP an unreadable help file: running as root, and user nobody cannot run $dir/tarnivel"
elif [ "$as_nobody" = no ] && [ -r "$dir/tarnivel.HLP" ]; then
    echo "SKIP an unreadable help file: this user can read a file with no permissions"
else
    contents_and_quit "$dir" "$as_nobody" "an unreadable help file"
fi
echo "help file faults: all cases passed"
