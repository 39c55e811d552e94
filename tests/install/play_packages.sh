#!/usr/bin/env bash
# The packages scripts/play installs are enough to build and run the game, and hold no test
# tool. Every file that the game's build read (CMake's files while configuring, the headers of
# every object, the libraries linked, the compiler and build tools) and every library the
# program loads belongs to a package that a fresh Debian 12 has anyway (Essential or of
# required priority) or that the play packages bring with them (their Depends and Pre-Depends,
# followed to the end); and no package of the tests is among those.
# usage: play_packages.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
source_dir=$1
build=$2
work=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work"
# shellcheck source=../../scripts/deps.sh
source "$source_dir/scripts/deps.sh"

# The files the build read outside the source and build folders.
{
    ninja -C "$build" -t query build.ninja
    ninja -C "$build" -t deps
    ninja -C "$build" -t query tarnivel
    ldd "$build/tarnivel" | awk '{ print ($2 == "=>") ? $3 : $1 }'
    command -v cmake ninja
    sed -n 's/^CMAKE_\(CXX_COMPILER\|LINKER\|AR\|RANLIB\|STRIP\):[A-Z]*=//p' "$build/CMakeCache.txt"
} | grep -o '/[^ ]*' | grep -v -e "^$source_dir/" -e "^$build/" | grep -e '^/usr/' -e '^/lib' -e '^/etc/' |
    xargs -r readlink -f | sort -u >"$work/read"
[ "$(wc -l <"$work/read")" -gt 100 ] || fail "only $(wc -l <"$work/read") files found to have been read"

# The package of each file, asked of dpkg for all files at once. Debian 12 merges /lib into
# /usr/lib, but a package may still list its files under either name.
awk '{ print; if (sub(/^\/usr/, "")) print; else print "/usr" $0 }' "$work/read" |
    { xargs dpkg-query -S 2>/dev/null || true; } | { grep -v "^diversion" || true; } |
    awk '{ at = index($0, ": /"); owner = substr($0, 1, at - 1); sub(/[:,].*/, "", owner)
           print substr($0, at + 2), owner }' >"$work/paths"
awk 'NR == FNR { owner[$1] = $2; next }
     { file = $0; other = file; if (!sub(/^\/usr/, "", other)) other = "/usr" file
       if (file in owner) print owner[file] >"'"$work/owners"'"
       else if (other in owner) print owner[other] >"'"$work/owners"'"
       else print file >"'"$work/unowned"'" }' "$work/paths" "$work/read"
touch "$work/owners" "$work/unowned"
[ ! -s "$work/unowned" ] || fail "files of no package were read: $(head -n5 "$work/unowned" | tr '\n' ' ')"
sort -u -o "$work/owners" "$work/owners"

# What a fresh Debian has, and what the play packages bring: their dependencies, each
# alternative and each provider of a virtual package that is installed, to the end.
dpkg-query -W -f='${Package}\t${Essential}\t${Priority}\t${Provides}\t${Depends}, ${Pre-Depends}\n' \
    >"$work/database"
awk -F'\t' -v wanted="${tarnivel_play_packages[*]}" '
    function names(text, list,    parts, n, i, name) {
        n = split(text, parts, /[,|]/)
        for (i = 1; i <= n; i++) {
            name = parts[i]
            sub(/\(.*\)/, "", name); sub(/:[a-z0-9]*/, "", name); gsub(/ /, "", name)
            if (name != "") list[name] = 1
        }
    }
    {
        installed[$1] = 1
        if ($2 == "yes" || $3 == "required") base[$1] = 1
        split("", provided); names($4, provided)
        for (p in provided) providers[p] = providers[p] " " $1
        depends[$1] = $5
    }
    END {
        n = split(wanted, queue, " ")
        for (p in base) queue[++n] = p
        for (i = 1; i <= n; i++) {
            p = queue[i]
            if (p in reached) continue
            if (!(p in installed)) {
                if (p in providers) { m = split(providers[p], more, " "); for (j = 1; j <= m; j++) queue[++n] = more[j] }
                continue
            }
            reached[p] = 1
            split("", next_); names(depends[p], next_)
            for (d in next_) queue[++n] = d
        }
        for (p in reached) print p
    }' "$work/database" | sort -u >"$work/reached"

missing=$(comm -23 "$work/owners" "$work/reached")
[ -z "$missing" ] || fail "the build needs packages scripts/play does not install: $(echo $missing)"
for package in "${tarnivel_test_packages[@]}"; do
    ! grep -qx "$package" "$work/reached" || fail "scripts/play installs the test package $package"
done
echo "play packages: the $(wc -l <"$work/read") files the game's build read come from" \
    "$(wc -l <"$work/owners") packages, all brought by scripts/play or on every Debian; no test package"
