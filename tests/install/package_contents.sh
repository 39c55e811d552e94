#!/usr/bin/env bash
# Builds the Debian package with scripts/package, from a configuration of the game alone with
# Debian's build flags, and checks it: lintian finds nothing even when pedantic, it holds exactly
# the files of the table below, compressed with xz, every time stamp is the changelog's date and
# a second build gives the same bytes, its control fields and version are the project's, the
# maintainer is the one of this run, and its program is hardened and stripped. The build folder
# is kept between runs, so that a run rebuilds only what changed.
# usage: package_contents.sh SOURCE_DIR VERSION WORK_DIR
set -euo pipefail
source_dir=$1
version=$2
work=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
build=$work/build
mkdir -p "$work" && rm -rf "$work"/out && mkdir -p "$work/out"

# Makes the package with scripts/package into $build with the arguments given, SOURCE_DATE_EPOCH
# left to the script, and sets `deb` to it.
make_package() {
    env -u SOURCE_DATE_EPOCH TARNIVEL_PACKAGE_BUILD="$build" CMAKE_BUILD_PARALLEL_LEVEL=6 \
        "$source_dir/scripts/package" "$@" >"$work/out/package.log" 2>&1 ||
        { tail -n 40 "$work/out/package.log"; fail "scripts/package failed"; }
    deb=$(ls "$build"/tarnivel_*.deb)
}

# The configuration is of the game alone: the test frameworks are not even looked for.
make_package
for found in GTest_DIR benchmark_DIR Qt6Test_DIR; do
    ! grep -q "^$found:" "$build/CMakeCache.txt" || fail "the game's build looked for $found"
done
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "tarnivel_${version}_${arch}.deb" ] || fail "package named $(basename "$deb")"

lintian --pedantic --fail-on error,warning,info,pedantic "$deb" >"$work/out/lintian" 2>&1 ||
    { cat "$work/out/lintian"; fail "lintian failed"; }
if grep -E '^[EWIPX]: ' "$work/out/lintian"; then
    fail "lintian reports something"
fi
echo "lintian --pedantic: nothing to report"

# Compressed with xz, and every time stamp, of the archive's members and of every file and
# folder, is the date of the changelog's latest entry.
members=$(ar t "$deb" | tr '\n' ' ')
[ "$members" = "debian-binary control.tar.gz data.tar.xz " ] || fail "the package holds $members"
export TZ=UTC
released=$(date -d "$(sed -n 's/^ -- .*>  //p' "$build/data/changelog" | head -n 1)" +%s)
ar tv "$deb" | grep -v -F " $(date -d "@$released" '+%b %e %H:%M %Y') " &&
    fail "archive members not dated $(date -d "@$released")"
dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time | awk '{ print $4, $5 }' | sort -u \
    >"$work/out/times"
[ "$(cat "$work/out/times")" = "$(date -d "@$released" '+%F %T')" ] ||
    fail "files dated $(tr '\n' ' ' <"$work/out/times"), not $(date -d "@$released")"

# Every file of the package, with its mode; folders are left out.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $1, $6 }' | sort -k2 \
    >"$work/out/files"
sort -k2 >"$work/out/expected" <<'EOF'
-rwxr-xr-x usr/games/tarnivel
-rw-r--r-- usr/share/applications/org.tarnivel.tarnivel.desktop
-rw-r--r-- usr/share/doc/tarnivel/changelog.gz
-rw-r--r-- usr/share/doc/tarnivel/copyright
-rw-r--r-- usr/share/icons/hicolor/16x16/apps/org.tarnivel.tarnivel.png
-rw-r--r-- usr/share/icons/hicolor/22x22/apps/org.tarnivel.tarnivel.png
-rw-r--r-- usr/share/icons/hicolor/24x24/apps/org.tarnivel.tarnivel.png
-rw-r--r-- usr/share/icons/hicolor/32x32/apps/org.tarnivel.tarnivel.png
-rw-r--r-- usr/share/icons/hicolor/48x48/apps/org.tarnivel.tarnivel.png
-rw-r--r-- usr/share/icons/hicolor/64x64/apps/org.tarnivel.tarnivel.png
-rw-r--r-- usr/share/icons/hicolor/128x128/apps/org.tarnivel.tarnivel.png
-rw-r--r-- usr/share/icons/hicolor/256x256/apps/org.tarnivel.tarnivel.png
-rw-r--r-- usr/share/icons/hicolor/scalable/apps/org.tarnivel.tarnivel.svg
-rw-r--r-- usr/share/man/man6/tarnivel.6.gz
-rw-r--r-- usr/share/mime/packages/org.tarnivel.tarnivel.xml
-rw-r--r-- usr/share/metainfo/org.tarnivel.tarnivel.metainfo.xml
-rw-r--r-- usr/share/games/tarnivel/tarnivel.HLP
-rw-r--r-- usr/share/games/tarnivel/tarnivel_de.HLP
EOF
diff -u "$work/out/expected" "$work/out/files" || fail "the package's files are not the table's"
if dpkg-deb -c "$deb" | awk '{ print $2 }' | grep -v '^root/root$'; then
    fail "files not owned by root"
fi

rm -rf "$work/out/root" && dpkg-deb -x "$deb" "$work/out/root"
root=$work/out/root
# The width and height of a PNG, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d x %d", $3 * 256 + $4, $7 * 256 + $8 }'
}
for size in 16 22 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/org.tarnivel.tarnivel.png
    [ "$(png_size "$icon")" = "$size x $size" ] || fail "the ${size}x${size} icon is $(png_size "$icon")"
done

# The control fields: nothing made up, the maintainer the configuration names.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tarnivel ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
[ -z "$(field Homepage)" ] || fail "a Homepage that is no real one: $(field Homepage)"
maintainer=$(sed -n 's/^TARNIVEL_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
[ -n "$maintainer" ] && [ "$(field Maintainer)" = "$maintainer" ] ||
    fail "Maintainer '$(field Maintainer)', configured '$maintainer'"
depends=$(field Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libxcb1 qt6-qpa-plugins fonts-liberation2 \
    qt6-translations-l10n; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "the package does not depend on $needed: $depends"
done
if grep -rl -i -e 'https\?://[a-z.]*\.invalid' -e '<url' -e '<screenshot' "$root/usr/share"; then
    fail "the package names a web address that does not exist"
fi

# One version everywhere: the changelog's latest entry, the metainfo's release, the manual page.
changelog=$(gzip -dc "$root/usr/share/doc/tarnivel/changelog.gz")
[[ "$(head -n1 <<<"$changelog")" == "tarnivel ($version) "* ]] ||
    fail "changelog begins: $(head -n1 <<<"$changelog")"
grep -q "^ -- $maintainer  " <<<"$changelog" || fail "the changelog is not signed by $maintainer"
grep -q "<release version=\"$version\" date=\"[0-9-]*\">" \
    "$root/usr/share/metainfo/org.tarnivel.tarnivel.metainfo.xml" || fail "no metainfo release $version"
gzip -dc "$root/usr/share/man/man6/tarnivel.6.gz" | grep -q "^\.TH TARNIVEL 6 .* \"Tarnivel $version\"" ||
    fail "the manual page is not of version $version"
# Compressed with gzip -n: no file name and no time in the header, so that the same sources
# make the same package.
for file in doc/tarnivel/changelog.gz man/man6/tarnivel.6.gz; do
    [ "$(od -An -tx1 -N8 "$root/usr/share/$file" | tr -d ' ')" = 1f8b080000000000 ] ||
        fail "$file holds a name or a time"
done

# The program: built with Debian's hardening flags, stripped of debug information, symbols and
# the compiler's comment.
program=$root/usr/games/tarnivel
command=$(grep -m1 '"command": .*/main\.cpp\.o ' "$build/compile_commands.json")
for flag in -fstack-protector-strong -D_FORTIFY_SOURCE=2 -O2 -Werror=format-security; do
    [[ "$command" == *" $flag "* ]] || fail "the program is not compiled with $flag: $command"
done
# Read to the end (grep -c, not -q): a grep that stops at its first match can leave the writer
# to die of a closed pipe, and the pipeline then fails although the match was found.
readelf -d "$program" | grep -c 'FLAGS.*BIND_NOW' >/dev/null ||
    fail "the program is not linked with -z now"
readelf -lW "$program" | grep -c GNU_RELRO >/dev/null || fail "the program is not linked with -z relro"
nm -D "$program" | grep -c __stack_chk_fail >/dev/null || fail "the program has no stack protector"
sections=$(readelf -SW "$program")
for section in .comment .symtab .debug_info .debug_line; do
    ! grep -qF " $section " <<<"$sections" || fail "the program keeps its $section section"
done

# Built again from the same tree, its files as if made anew (dated later), the package has the
# same bytes. (A build in a fresh tree compiles the whole game again, about half a minute more;
# nothing of what differs between two builds depends on the tree's age.)
cp "$deb" "$work/out/first.deb"
find "$build" -maxdepth 1 \( -name tarnivel -o -name '*.HLP' \) -exec touch -d '+1 minute' {} +
find "$build/data" "$build/translations" -type f -exec touch -d '+1 minute' {} +
make_package
cmp "$work/out/first.deb" "$deb" || fail "a second build gave other bytes"

# The maintainer is read afresh on every run: given on the command line, it is the package's and
# signs its changelog; in the next run, from the environment, it is forgotten.
signed_by() {
    [ "$(dpkg-deb -f "$deb" Maintainer)" = "$1" ] ||
        fail "the Maintainer is not $1 but $(dpkg-deb -f "$deb" Maintainer)"
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tarnivel/changelog.gz | gzip -dc |
        grep -q "^ -- $1  " || fail "the changelog is not signed by $1"
}
make_package "-DTARNIVEL_MAINTAINER=Jane Packager <jane@example.org>"
signed_by "Jane Packager <jane@example.org>"
DEBFULLNAME="Kim Builder" DEBEMAIL=kim@example.org make_package
signed_by "Kim Builder <kim@example.org>"

echo "package $(basename "$deb"): lintian clean; files, control fields, version and program in order"
