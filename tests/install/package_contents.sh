#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks what it holds and what it needs.
# usage: package_contents.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/tarnivel_*.deb)
dpkg-deb -c "$deb" >"$work/listing"
awk '{ print $6 }' "$work/listing" | sed 's|^\./||' >"$work/files"
for path in usr/lib/tarnivel/tarnivel usr/lib/tarnivel/tarnivel.HLP usr/bin/tarnivel \
    usr/lib/tarnivel/tarnivel_de.HLP \
    usr/share/applications/org.tarnivel.tarnivel.desktop \
    usr/share/metainfo/org.tarnivel.tarnivel.metainfo.xml \
    usr/share/tarnivel/translations/tarnivel_de.qm \
    usr/share/icons/hicolor/32x32/apps/org.tarnivel.tarnivel.png \
    usr/share/icons/hicolor/64x64/apps/org.tarnivel.tarnivel.png \
    usr/share/icons/hicolor/128x128/apps/org.tarnivel.tarnivel.png \
    usr/share/icons/hicolor/256x256/apps/org.tarnivel.tarnivel.png; do
    grep -qx "$path" "$work/files" || fail "the package lacks $path"
done
grep -q 'usr/bin/tarnivel -> \.\./lib/tarnivel/tarnivel$' "$work/listing" ||
    fail "usr/bin/tarnivel is not a link to the program"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins fonts-liberation2; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "the package does not depend on $needed: $depends"
done
echo "package $(basename "$deb"): files and dependencies in order"
