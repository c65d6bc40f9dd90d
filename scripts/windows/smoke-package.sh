#!/usr/bin/env bash
# Starts the packaged Windows program under Wine in a real X window (Xvfb), as a
# user does: once from the unpacked .zip (New project, a name, OK; "X"), once
# after a silent install with the installer; then uninstalls and checks that
# the user's PROJECTS, MASTER and Tessaro.xml stay. Also runs the packaged
# tessaro-cli.exe on the new project. Screenshots go to BUILD_DIR/smoke-*.png.
# Usage: bash scripts/windows/smoke-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
build="$(realpath "${1:-build-windows}")"
export WINEPREFIX="${WINEPREFIX:-$build/wine-prefix}"
run="$root/scripts/windows/wine-run.sh"
zip_file="$(ls "$build"/dist/TessaroTX58213-*-windows-x64.zip)"
installer="$(ls "$build"/dist/TessaroTX58213-*-setup.exe)"
title_prefix='Velmora - Tessaro TX58213 - CANopen / PROFIBUS s  : '

work="$(mktemp -d)"
smoke_name=smoke-package
window_wait=60
source "$root/scripts/xvfb-session.sh"
start_xvfb

wait_for_end() {
  for _ in $(seq 150); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after \"X\""
  wait "$app_pid" || fail "the program ended with status $?"
  app_pid=""
}

# Starts tessaro.exe of a program folder and returns once its main window is up.
start_program() {
  (cd "$1" && exec "$run" "$1/tessaro.exe" -platform windows) >"$build/smoke-tessaro.log" 2>&1 &
  app_pid=$!
  main="$(window_named "^$title_prefix")"
  sleep 1
  expect_title "$main" "$title_prefix"
}

# From the unpacked zip: a new project, then "X".
unzip -q "$zip_file" -d "$work/unzipped"
folder="$work/unzipped/TessaroTX58213"
start_program "$folder"
[ -d "$folder/MASTER" ] || fail "MASTER was not created beside tessaro.exe"
click_at "$main" 287 49
new_project="$(window_named '^Create New Project')"
xdotool windowfocus --sync "$new_project" 2>/dev/null || true
sleep 0.5
xdotool type --delay 50 "Smoke Line 1"
xdotool key Return
window_named " : Smoke Line 1" >/dev/null
import -window root "$build/smoke-windows-main.png"
click_at "$main" 523 21
wait_for_end
[ -d "$folder/PROJECTS/Smoke Line 1/bin" ] || fail "the project and its bin folder were not created"
grep -q '<projectname>Smoke Line 1</projectname>' "$folder/Tessaro.xml" \
  || fail "Tessaro.xml does not name the new project"
"$run" "$folder/tessaro-cli.exe" image "$folder/PROJECTS/Smoke Line 1" >/dev/null \
  || fail "the packaged tessaro-cli.exe could not compose the image"
[ "$(stat -c %s "$folder/PROJECTS/Smoke Line 1/bin/bank.bin")" -ge 2048 ] || fail "bank.bin is too short"

# The installer, silently, into the user's programs folder.
"$run" "$installer" /S
user_programs="$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Local/Programs/TessaroTX58213 2>/dev/null | head -n 1 || true)"
[ -n "$user_programs" ] && [ -f "$user_programs/tessaro.exe" ] || fail "the installer did not install into %LOCALAPPDATA%\\Programs\\TessaroTX58213"
[ -f "$user_programs/PROJECTS/Line3/ParGen.xml" ] || fail "the installer did not install the example project"
start_program "$user_programs"
click_at "$main" 523 21
wait_for_end
for kept in MASTER PROJECTS Tessaro.xml; do
  [ -e "$user_programs/$kept" ] || fail "$kept was not created beside the installed tessaro.exe"
done

# The uninstaller removes the program and keeps the user's work.
"$run" "$user_programs/Uninstall.exe" /S "_?=$(WINEDEBUG=-all winepath -w "$user_programs")"
[ -e "$user_programs/tessaro.exe" ] && fail "the uninstaller left tessaro.exe"
[ -e "$user_programs/Qt6Core.dll" ] && fail "the uninstaller left Qt6Core.dll"
for kept in MASTER PROJECTS/Line3/ParGen.xml Tessaro.xml; do
  [ -e "$user_programs/$kept" ] || fail "the uninstaller removed $kept"
done
rm -rf "$user_programs"
echo "smoke-package: passed; screenshot in $build/smoke-windows-main.png"
