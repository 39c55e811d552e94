#!/usr/bin/env bash
# Every tool's output against the faults of its surroundings, one table for the three tools: a
# full disk and a read-only folder (a small tmpfs in a mount namespace of the test's own, so that
# no root is needed), a device, a FIFO and a folder where the output should go, and "-" for
# standard output, also when standard output is a full device. A failure must end with status 1
# and one line naming the file and the system's reason, leave what was there as it was and no
# part of a file under its final name; "-" must write to standard output.
# The devices the tools meet (a full device, a null one) are nodes made in a folder of the
# test's own, on a tmpfs of a private mount namespace: a tool that wrongly replaced one would
# replace only that node, never the machine's own /dev/full.
# usage: write_faults_test.sh SELFPLAY PICTURES HELP HELP_SOURCE WORK_DIR
set -u

# Inside the mount namespace: mounts the small disk, runs the command, and records its status,
# its messages and what it left on the disk (each file with its size and last eight bytes).
if [ "${1:-}" = --inside ]; then
    options=$2 disk=$3 record=$4
    shift 4
    mount -t tmpfs -o "size=16k,$options" tmpfs "$disk" || exit 3
    "$@" >"$record.out" 2>"$record.err"
    echo $? >"$record.status"
    (cd "$disk" && find . -type f -printf '%P %s ' -exec sh -c 'tail -c 8 "$1" | od -An -tx1 | tr -d " \n"; echo' sh {} \;) |
        sort >"$record.files"
    exit 0
fi

# The whole test runs again in a mount namespace of its own, where the devices are made.
if [ "${1:-}" != --private ]; then
    work=$5
    rm -rf "$work" && mkdir -p "$work"
    if unshare --mount --propagation private true 2>/dev/null; then
        exec unshare --mount --propagation private bash "$0" --private root "$@"
    elif unshare --user --map-root-user --mount true 2>/dev/null; then
        exec unshare --user --map-root-user --mount bash "$0" --private user "$@"
    fi
    echo "no mount namespace here: no device is given to the tools"
    exec bash "$0" --private none "$@"
fi
namespace=$2
shift 2
selfplay=$1 pictures=$2 help=$3 help_source=$4 work=$5
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work" || exit 1

# $devices/full and $devices/null: made as nodes (as root), or the machine's devices bound over
# files of the tmpfs (in a user namespace, where no node can be made; a rename over a mount point
# fails, and the tmpfs's name is all a tool could reach).
devices=$work/devices
mkdir -p "$devices"
if [ "$namespace" != none ]; then
    mount -t tmpfs -o size=4m tmpfs "$devices" || fail "no tmpfs for the devices"
    for node in full:7 null:3; do
        name=${node%:*}
        if [ "$namespace" = root ]; then
            mknod "$devices/$name" c 1 "${node#*:}" || fail "cannot make $devices/$name"
        else
            : >"$devices/$name" && mount --bind "/dev/$name" "$devices/$name" ||
                fail "cannot bind $devices/$name"
        fi
        chmod 666 "$devices/$name"
    done
fi
have_devices() { [ -c "$devices/full" ] && [ -c "$devices/null" ]; }

# The command of tool $1 writing to output $2.
command_of() {
    case $1 in
    selfplay) echo "$selfplay" --games 10 --seed 1 --log "$2" ;;
    pictures) echo "$pictures" "$2" ;;
    help) echo "$help" "$help_source" "$2" ;;
    esac
}

# Checks that a failure ended with status 1 and one line on standard error holding every
# further argument.
expect_failure() {
    local what=$1 status=$2 err=$3
    shift 3
    [ "$status" -eq 1 ] || fail "$what: status $status ($(cat "$err"))"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "$what: not one line: $(cat "$err")"
    local part
    for part in "$@"; do
        grep -qF -- "$part" "$err" || fail "$what: '$part' not in: $(cat "$err")"
    done
}

# The PNG end chunk, as the last eight bytes of a whole PNG.
png_end=49454e44ae426082

# A full disk and a read-only folder, when this machine lets a test make a mount namespace.
if unshare --user --map-root-user --mount true 2>/dev/null; then
    for tool in selfplay pictures help; do
        for disk in full read-only; do
            options=rw reason="No space left on device"
            [ $disk = read-only ] && options=ro reason="Read-only file system"
            mkdir -p "$work/disk"
            record=$work/$tool-$disk
            target=$work/disk/out
            # shellcheck disable=SC2046
            unshare --user --map-root-user --mount bash "$0" --inside "$options" "$work/disk" \
                "$record" $(command_of $tool "$target") || fail "$tool on a $disk disk: no mount"
            expect_failure "$tool on a $disk disk" "$(cat "$record.status")" "$record.err" \
                "$target" "$reason"
            case $tool in
            pictures)
                # The pictures that fitted are whole; nothing else is there.
                while read -r name size end; do
                    [[ "$name" == out/*.png ]] && [ "$end" = $png_end ] ||
                        fail "pictures on a $disk disk left $name ($size bytes)"
                done <"$record.files" ;;
            *)
                [ ! -s "$record.files" ] || fail "$tool on a $disk disk left: $(cat "$record.files")" ;;
            esac
        done
    done
else
    echo "no mount namespace here: the full disk is left to the tests of the write seam"
fi

# What is not a regular file, where the one output file should go, is refused and left as it is.
mkfifo fifo && mkdir folder
targets="fifo folder"
have_devices && targets="$devices/full $targets"
for tool in selfplay help; do
    for target in $targets; do
        before=$(stat -c %F "$target")
        # shellcheck disable=SC2046
        timeout 60 $(command_of $tool "$target") >out 2>err
        expect_failure "$tool writing to $target" $? err "$target" "not a regular file"
        [ "$(stat -c %F "$target")" = "$before" ] || fail "$tool replaced $target"
    done
done
# The pictures' folder: a device or a FIFO is no folder, and a FIFO among the pictures is not
# replaced.
for target in ${targets% folder}; do
    timeout 60 "$pictures" "$target" >out 2>err
    expect_failure "pictures into $target" $? err "$target"
done
mkdir pics && mkfifo pics/logo.png
timeout 60 "$pictures" pics >out 2>err
expect_failure "pictures over a FIFO" $? err "pics/logo.png" "not a regular file"
[ -p pics/logo.png ] || fail "the pictures replaced a FIFO"

# An empty folder name is refused, and nothing is written into the current folder.
mkdir empty && (cd empty && "$pictures" '' >../out 2>../err)
expect_failure "pictures into ''" $? err "empty name"
[ -z "$(ls -A empty)" ] || fail "pictures into '' wrote $(ls empty | head -n 3)"
(cd empty && "$pictures" --icons '' name >../out 2>../err)
expect_failure "icons into ''" $? err "empty name"

# "-" is standard output: the same bytes as a file; and a full standard output is a failure.
"$help" "$help_source" help.html && "$help" "$help_source" - >help.out ||
    fail "the help could not be written"
cmp -s help.html help.out || fail "the help on standard output differs from the file"
[ ! -e ./- ] || fail "the help wrote a file named '-'"
"$selfplay" --games 2 --seed 5 --log log.jsonl >/dev/null &&
    "$selfplay" --games 2 --seed 5 --log - >log.out 2>/dev/null || fail "the log could not be written"
cmp -s log.jsonl log.out || fail "the log on standard output differs from the file"
if have_devices; then
    for tool in selfplay help; do
        # shellcheck disable=SC2046
        $(command_of $tool -) >"$devices/full" 2>messages
        status=$?
        # The self-play summary goes to standard error when the log is on standard output.
        grep -v -e '^seed ' -e '^games ' -e '^seat ' messages >err
        expect_failure "$tool to a full standard output" $status err "standard output" "No space left on device"
    done
    # The summary, too, and the verdict of a check.
    "$selfplay" --games 2 --seed 5 >"$devices/full" 2>err
    expect_failure "the summary to a full standard output" $? err "standard output" "No space left on device"
    "$selfplay" --verify log.jsonl >"$devices/full" 2>err
    expect_failure "the verdict to a full standard output" $? err "standard output" "No space left on device"
    # The devices are still devices.
    [ -c "$devices/full" ] && [ -c "$devices/null" ] || fail "a device was replaced"
fi

# A check of input that holds no game says so.
: >empty.jsonl
inputs=empty.jsonl
have_devices && inputs="$devices/null $inputs"
for input in $inputs; do
    "$selfplay" --verify "$input" >out 2>err
    expect_failure "--verify $input" $? err "$input" "no game"
done
: | "$selfplay" --verify - >out 2>err
expect_failure "--verify of an empty standard input" $? err "no game"

# No temporary file is left behind anywhere.
leftovers=$(find "$work" -name '.*.tmp')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"
[ "$namespace" = none ] || umount -l "$devices"
cd / && rm -rf "$work"
echo "write faults: all checks passed"
