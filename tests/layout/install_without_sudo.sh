#!/usr/bin/env bash
# The scripts' package installation (scripts/deps.sh, which scripts/play and the others use) for a
# user who is not root on a machine without sudo: it names the missing packages and how to
# install them, and fails with status 1, rather than ending in "sudo: command not found". Run as
# root, the test drops to the user nobody; the PATH holds only the commands the function needs.
# usage: install_without_sudo.sh SOURCE_DIR WORK_DIR
set -u
source_dir=$1
work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
# The user nobody must reach the copy whatever the folders above the build allow (a clone in a
# private temporary folder, say): it lives in a folder of its own under the system's /tmp.
rm -rf "$work" && mkdir -p "$work"
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnivel-no-sudo-XXXXXX") || fail "no scratch folder"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
chmod 755 "$work" "$work/bin"
cp "$source_dir/scripts/deps.sh" "$work/deps.sh"
chmod 644 "$work/deps.sh"
for command in bash dpkg-query grep id env cat; do
    ln -s "$(command -v "$command")" "$work/bin/$command"
done
[ ! -e "$work/bin/sudo" ] || fail "sudo in the test's PATH"
# Runs tarnivel_install_missing with the arguments as that user, with that PATH.
install_missing() {
    local user=()
    if [ "$(id -u)" -eq 0 ]; then
        user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    "${user[@]}" env -i PATH="$work/bin" bash -c 'source "$0" && tarnivel_install_missing "$@"' \
        "$work/deps.sh" "$@" >"$work/out" 2>"$work/err"
}
status=0
install_missing dpkg tarnivel-no-such-package || status=$?
[ "$status" -eq 1 ] || fail "status $status, not 1: $(cat "$work/err")"
grep -q "missing: tarnivel-no-such-package$" "$work/err" || fail "the missing package is not named: $(cat "$work/err")"
grep -q "sudo is not installed" "$work/err" || fail "no word of sudo: $(cat "$work/err")"
grep -q "apt-get install --no-install-recommends tarnivel-no-such-package$" "$work/err" ||
    fail "no command to install the package: $(cat "$work/err")"
if grep -q "command not found" "$work/err" "$work/out"; then
    fail "a command was not found: $(cat "$work/err")"
fi
# Nothing missing: nothing to do, with or without sudo.
status=0
install_missing dpkg || status=$?
[ "$status" -eq 0 ] && [ ! -s "$work/err" ] || fail "with nothing missing: status $status, $(cat "$work/err")"
rm -rf "$work"
echo "install without sudo: the packages and the way to install them are named"
