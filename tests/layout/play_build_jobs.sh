#!/usr/bin/env bash
# scripts/play builds with one job per core, or with CMAKE_BUILD_PARALLEL_LEVEL jobs when that is
# set: run in a copy of the scripts with a cmake that records its arguments and a game that only
# says it started, so that nothing is installed or built.
# usage: play_build_jobs.sh SOURCE_DIR WORK_DIR
set -u
source_dir=$1
work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work/tree/scripts" "$work/tree/build/game" "$work/bin"
cp "$source_dir/scripts/play" "$source_dir/scripts/deps.sh" "$work/tree/scripts/"
printf '#!/bin/sh\necho "$*" >>"%s/cmake.log"\n' "$work" >"$work/bin/cmake"
printf '#!/bin/sh\necho started\n' >"$work/tree/build/game/tarnivel"
chmod +x "$work/bin/cmake" "$work/tree/build/game/tarnivel"
# The packages scripts/play needs are installed wherever this test runs (it builds the game).
play() { env PATH="$work/bin:$PATH" "$@" "$work/tree/scripts/play" >"$work/out" 2>&1; }

while read -r setting expected; do
    : >"$work/cmake.log"
    if [ "$setting" = - ]; then
        play env -u CMAKE_BUILD_PARALLEL_LEVEL || fail "scripts/play failed: $(cat "$work/out")"
    else
        play env CMAKE_BUILD_PARALLEL_LEVEL="$setting" || fail "scripts/play failed: $(cat "$work/out")"
    fi
    grep -q "^started$" "$work/out" || fail "scripts/play did not start the game: $(cat "$work/out")"
    grep -q -- "--build --preset game --parallel $expected " "$work/cmake.log" ||
        fail "CMAKE_BUILD_PARALLEL_LEVEL=$setting: cmake ran as $(cat "$work/cmake.log")"
done <<CASES
- $(nproc)
2 2
1 1
CASES
rm -rf "$work"
echo "scripts/play: one build job per core, or CMAKE_BUILD_PARALLEL_LEVEL"
