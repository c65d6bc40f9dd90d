#!/usr/bin/env bash
# Runs one QtTest program of the Windows build under Wine for CTest. QtTest for
# Windows prints nothing under Wine when its log goes to standard output, so
# the log goes to a file that is printed afterwards. The exit status is the test's.
# Wine passes no QT_* variable to Windows programs: the offscreen platform of
# the widget tests is set in the Wine prefix's user environment
# (scripts/build-windows.sh).
# Usage: run-qtest.sh TEST.exe [ARGUMENTS...]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
log="$(mktemp --suffix=.txt)"
trap 'rm -f "$log"' EXIT
# Programs the tests copy elsewhere (the stand-in updater) find the Qt and
# runtime DLLs of the build's bin folder through the PATH.
export WINEPATH="$(WINEDEBUG=-all WINEPREFIX="${WINEPREFIX:-$here/../../build-windows/wine-prefix}" winepath -w "$(dirname "$1")")"
windows_log="$(WINEDEBUG=-all WINEPREFIX="${WINEPREFIX:-$here/../../build-windows/wine-prefix}" winepath -w "$log")"
"$here/wine-run.sh" "$@" -o "$windows_log,txt"
status=$?
cat "$log"
exit "$status"
