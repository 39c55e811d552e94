#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, on Qt's X11 platform, and exits with its
# status: for window tests that need a real X server between the program and its windows.
#
# usage: under_x.sh WORK_DIR SCREEN_CHECKER COMMAND [ARGUMENT...]
set -euo pipefail

work=$1
# shellcheck disable=SC2034 # x_session.sh's fail() saves the screen with it
checker=$2
shift 2
rm -rf "$work"
mkdir -p "$work"

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
start_x_session
export QT_QPA_PLATFORM=xcb
status=0
timeout --kill-after=2 50 "$@" || status=$?
exit "$status"
