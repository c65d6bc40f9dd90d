#!/usr/bin/env bash
# Runs the real program in a real X window (Xvfb) the way a user does on first
# start: New project, a name, OK; Set Communication, Cancel; "X". Then checks the
# project folder, its bin folder and Tessaro.xml, which must name the new
# project. Keeps screenshots in the build folder (build/smoke-*.png).
# The program keeps its folders beside its executable, so it runs from a copy in
# a fresh temporary program folder. Expects build/bin/tessaro (scripts/test.sh).
# Usage: bash scripts/smoke-xvfb.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
bash scripts/install-deps.sh --hardening

program_folder="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$program_folder"
}
trap cleanup EXIT
fail() {
  echo "smoke-xvfb: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$build/smoke-failure.png" 2>/dev/null || true
  exit 1
}

cp "$build/bin/tessaro" "$program_folder/"

# Xvfb picks a free display number and writes it to the given descriptor.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$build/smoke-xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display_number <&"$display_fd" || fail "Xvfb did not start (see $build/smoke-xvfb.log)"
export DISPLAY=":$display_number"

QT_QPA_PLATFORM=xcb "$program_folder/tessaro" >"$build/smoke-tessaro.log" 2>&1 &
app_pid=$!

# Waits for a window whose title matches the pattern; prints its id.
window_named() {
  local id
  id="$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1)" || true
  [ -n "$id" ] || fail "no window titled \"$1\" appeared"
  echo "$id"
}

# The title the window manager shows: the window's _NET_WM_NAME, exactly.
title_of() {
  xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}
expect_title() {
  local title
  title="$(title_of "$1")"
  [ "$title" = "$2" ] || fail "the window title is \"$title\", expected \"$2\""
}

# Clicks inside the window at a point relative to its top-left corner.
click_at() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The main window has a fixed size (575 x 396) and layout, so its buttons sit at
# fixed places in it: "X" at (523, 21), "New project" at (287, 49), "Set
# Communication" at (380, 77). If the layout changes, the failure screenshot
# (build/smoke-failure.png) shows where they went.
prefix='Velmora - Tessaro TX58213 - CANopen / PROFIBUS s '
main="$(window_named '^Velmora - Tessaro TX58213 - CANopen / PROFIBUS s  : ')"
# Nothing is appended to the captions (no application name after a dash).
expect_title "$main" "$prefix : "
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
sleep 0.5

click_at "$main" 287 49
new_project="$(window_named '^Create New Project')"
xdotool windowfocus --sync "$new_project"
xdotool type --delay 20 "Smoke Line 1"
xdotool key Return
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Create New Project' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Create New Project' >/dev/null 2>&1 && fail "Create New Project stayed open"
window_named ' : Smoke Line 1' >/dev/null
expect_title "$main" "$prefix : Smoke Line 1"

click_at "$main" 380 77
settings="$(window_named '^SET COMMUNICATION')"
expect_title "$settings" "SET COMMUNICATION"
sleep 0.5
import -window "$settings" "$build/smoke-set-communication.png"
# "Cancel" sits at (436, 622) of the fixed-size dialog.
click_at "$settings" 436 622
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^SET COMMUNICATION' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^SET COMMUNICATION' >/dev/null 2>&1 && fail "Set Communication stayed open"

sleep 0.3
import -window "$main" "$build/smoke-main-window.png"
click_at "$main" 523 21
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after \"X\""
wait "$app_pid" || fail "the program ended with status $?"
app_pid=""

project="$program_folder/PROJECTS/Smoke Line 1"
[ -d "$project" ] || fail "the project folder was not created"
[ -d "$project/bin" ] || fail "the project's bin folder was not created"
[ -f "$program_folder/Tessaro.xml" ] || fail "Tessaro.xml was not written"
grep -q '<projectname>Smoke Line 1</projectname>' "$program_folder/Tessaro.xml" \
  || fail "Tessaro.xml does not name the new project: $(cat "$program_folder/Tessaro.xml")"
[ -f "$project/ParGen.xml" ] && fail "Cancel in Set Communication wrote ParGen.xml"
echo "smoke-xvfb: passed; screenshots in $build/smoke-main-window.png and $build/smoke-set-communication.png"
