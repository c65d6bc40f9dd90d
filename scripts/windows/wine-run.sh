#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, in the build's own Wine prefix
# (build-windows/wine-prefix unless WINEPREFIX is set), without Wine's chatter
# and without the dialogs that offer to install .NET or a browser engine.
# CTest uses it as the emulator of the cross build.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export WINEPREFIX="${WINEPREFIX:-$here/../../build-windows/wine-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
