#!/usr/bin/env bash
# The build scripts/play makes: the `game` preset, the game alone. Its configuration does not
# look for the test frameworks, it builds from what scripts/play installs (play_packages.sh),
# and the game it installs starts and shows its help (installed_program.sh). The build folder
# is kept between runs, so that a run rebuilds only what changed.
# usage: game_only_build.sh SOURCE_DIR SCREEN_CHECKER WORK_DIR
set -euo pipefail
source_dir=$1
checker=$2
work=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
build=$work/build
mkdir -p "$work"

cmake -S "$source_dir" --preset game -B "$build" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; fail "configuring the game alone failed"; }
for found in GTest_DIR GMock_DIR benchmark_DIR Qt6Test_DIR; do
    ! grep -q "^$found:" "$build/CMakeCache.txt" || fail "the game's configuration looked for $found"
done
grep -qx 'TARNIVEL_BUILD_TESTS:BOOL=OFF' "$build/CMakeCache.txt" || fail "the tests are built"
grep -qx 'TARNIVEL_BUILD_BENCHMARKS:BOOL=OFF' "$build/CMakeCache.txt" || fail "the benchmarks are built"
cmake --build "$build" --parallel 6 >"$work/build.log" 2>&1 ||
    { tail -n 40 "$work/build.log"; fail "building the game alone failed"; }
echo "the game alone configures and builds without the test frameworks"
bash "$(dirname "$0")/play_packages.sh" "$source_dir" "$build" "$work/packages"

rm -rf "$work/prefix"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "installing the game failed"; }
exec bash "$(dirname "$0")/installed_program.sh" "$work/prefix" "$checker" "$work/program"
