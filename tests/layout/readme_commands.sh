#!/usr/bin/env bash
# The commands of the README and of every document in docs/ can be run as written, checked
# cheaply (scripts/readme-check runs them):
# every command in a code block starts with a path into the tree, a tool every Debian has or
# one the scripts install, or a variable set in the block; every script and program it names
# exists or is built where it says (a program in build/game by scripts/play); a block that uses
# build/default or bench/ says in its first line that it needs scripts/test's packages; and
# `sudo` is only ever run through "$sudo", which is empty for root.
# usage: readme_commands.sh SOURCE_DIR
set -u
source_dir=$1
cd "$source_dir" || exit 1
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
failures=0
known="cmake ctest cp ls cd sudo_skip dbus-run-session"
# [RUNS] or <seed>: a word to be replaced, which a shell would pass on as it stands.
placeholder='\[[A-Z]+\]|<[a-z]+>'

# The documents' sh blocks, one line each: "<block number> <line>", numbered across them all.
documents=(README.md docs/*.md)
blocks=$(awk '/^```sh$/ { block += 1; inside = 1; next } /^```$/ { inside = 0; next }
              inside { print block, $0 }' "${documents[@]}")
[ -n "$blocks" ] || fail "no code block in ${documents[*]}"
# Every document names only documents and pictures that exist.
for document in "${documents[@]}"; do
    while read -r target; do
        [ -e "$(dirname "$document")/$target" ] || fail "$document links to $target, which is not there"
    done < <(grep -o '](\([^)#:]*\)' "$document" | sed 's/^](//' | grep -v '^$')
done

while read -r block line; do
    first_line=$(awk -v b="$block" '$1 == b { $1 = ""; sub(/^ /, ""); print; exit }' <<<"$blocks")
    command=${line%%#*}
    [ -n "${command// /}" ] || continue
    # A variable set from a command, as sudo is: nothing else on the line is run.
    [[ "$command" =~ ^[a-z_]+=\$\( ]] && continue
    if [[ "$command" =~ (^|[^$])sudo\  ]]; then
        fail "block $block runs sudo directly (root has none): $line"
    fi
    if [[ "$command" =~ build/default|bench/ ]] &&
        [ "$first_line" != "# needs scripts/test's packages" ]; then
        fail "block $block needs scripts/test's packages without saying so: $line"
    fi
    # A placeholder is no argument a command takes as written.
    if [[ "$command" =~ $placeholder ]]; then
        fail "block $block holds a placeholder: $line"
    fi
    # Each command of the line: split at &&, || and |.
    while read -r part; do
        [ -n "$part" ] || continue
        word=${part%% *}
        # Leading variable assignments, as in LANGUAGE=de program.
        while [[ "$word" == *=* ]] && [[ "$part" == *" "* ]]; do
            part=${part#* }
            word=${part%% *}
        done
        case $word in
        *=*) ;;  # a variable set in the block
        \$sudo) word=$(awk '{ print $2 }' <<<"$part")
            [[ " $known apt-get " == *" $word "* ]] || fail "block $block: '\$sudo $word'" ;;
        scripts/* | bench/*)
            [ -x "$word" ] || fail "block $block names $word, which is not an executable script" ;;
        build/game/*)
            target=$(basename "$word")
            [ "$word" = build/game/tarnivel ] || grep -q -- " $target\b" scripts/play ||
                fail "block $block runs $word, which scripts/play does not build" ;;
        build/default/*)
            target=$(basename "$word")
            grep -rqE "add_executable\($target\b" --include=CMakeLists.txt . ||
                fail "block $block runs $word, which no build makes" ;;
        *)
            [[ " $known " == *" $word "* ]] || fail "block $block starts a command with '$word'" ;;
        esac
    done < <(sed -e 's/&&/\n/g' -e 's/||/\n/g' -e 's/|/\n/g' <<<"$command" | sed 's/^ *//')
done <<<"$blocks"

[ "$failures" -eq 0 ] || exit 1
echo "documents' commands: every block runs as written, every link leads to a file"
