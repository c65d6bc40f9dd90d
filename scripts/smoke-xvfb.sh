#!/usr/bin/env bash
# Runs the real program in a real X window (Xvfb) the way a user does on first
# start: a step without a project (its error box), New project, a name, OK;
# Set Communication, Cancel; Set SDO Server, a row typed with the keyboard
# alone, Ctrl+Return; Devices, an EDS file added with the keyboard; "X".
# Checks the exact window titles the window system shows (_NET_WM_NAME), that
# the windows open centred on the screen, and then the project folder, its bin
# folder, the row saved in sdo.xml, the device in devices.xml with its copied
# EDS file, and Tessaro.xml, which must name the new project. Keeps
# screenshots in the build folder (build/smoke-*.png).
# The program keeps its folders beside its executable, so it runs from a copy in
# a fresh temporary program folder. Expects build/bin/tessaro (scripts/test.sh).
# Usage: bash scripts/smoke-xvfb.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
bash scripts/install-deps.sh --hardening

program_folder="$(mktemp -d)"
work="$program_folder"
smoke_name=smoke-xvfb
source scripts/xvfb-session.sh

cp "$build/bin/tessaro" "$program_folder/"

start_xvfb

QT_QPA_PLATFORM=xcb "$program_folder/tessaro" >"$build/smoke-tessaro.log" 2>&1 &
app_pid=$!

# The window's middle lies in the middle of the 1024 x 768 screen.
expect_centred() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  local dx=$((X + WIDTH / 2 - 512)) dy=$((Y + HEIGHT / 2 - 384))
  [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ] \
    || fail "window \"$(title_of "$1")\" at $X,$Y size ${WIDTH}x$HEIGHT is not centred on the screen"
}

# Waits until no visible window matches the title pattern.
expect_closed() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window \"$1\" stayed open"
}

# The main window has a fixed size (575 x 396) and layout, so its buttons sit at
# fixed places in it: "X" at (523, 21), "New project" at (287, 49), "Set
# Communication" at (380, 77), "Set SDO Server" at (380, 105). If the layout
# changes, the failure screenshot (build/smoke-failure.png) shows where they went.
prefix='Velmora - Tessaro TX58213 - CANopen / PROFIBUS s '
main="$(window_named '^Velmora - Tessaro TX58213 - CANopen / PROFIBUS s  : ')"
# Nothing is appended to the captions (no application name after a dash).
expect_title "$main" "$prefix : "
expect_centred "$main"

# A step without a project: the error box carries the program's name alone.
click_at "$main" 380 77
error_box="$(window_named '^Tessaro TX58213$')"
expect_title "$error_box" "Tessaro TX58213"
xdotool windowfocus --sync "$error_box"
xdotool key Return
expect_closed '^Tessaro TX58213$'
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
expect_centred "$settings"
sleep 0.5
import -window "$settings" "$build/smoke-set-communication.png"
# "Cancel" sits at (436, 622) of the fixed-size dialog.
click_at "$settings" 436 622
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^SET COMMUNICATION' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^SET COMMUNICATION' >/dev/null 2>&1 && fail "Set Communication stayed open"

# Step 3 with the keyboard alone: the focus starts in row 1, Tab moves to the
# next cell, Ctrl+Return is OK.
click_at "$main" 380 105
server="$(window_named '^Set SDO Server Access')"
expect_title "$server" "Set SDO Server Access"
expect_centred "$server"
xdotool windowfocus --sync "$server"
sleep 0.5
for cell in 0x2000 1 1 0 0; do
  xdotool type --delay 20 "$cell"
  xdotool key Tab
done
xdotool type --delay 20 "Pump"
import -window "$server" "$build/smoke-sdo-server.png"
xdotool key ctrl+Return
expect_closed '^Set SDO Server Access'

# Devices, with the keyboard: Alt+A, the EDS file's path in the file chooser,
# node ID 5 in the form, Enter; Enter again closes the dialog.
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
click_at "$main" 352 21
devices="$(window_named '^Devices$')"
expect_centred "$devices"
xdotool windowfocus --sync "$devices"
sleep 0.5
xdotool key alt+a
chooser="$(window_named '^Add Device: EDS File$')"
xdotool windowfocus --sync "$chooser"
xdotool type --delay 20 "$PWD/tests/data/devices/drive.eds"
xdotool key Return
expect_closed '^Add Device: EDS File$'
form="$(window_named '^Add Device$')"
xdotool windowfocus --sync "$form"
sleep 0.3
xdotool type --delay 20 "5"
xdotool key Return
expect_closed '^Add Device$'
xdotool windowfocus --sync "$devices"
sleep 0.5
import -window "$devices" "$build/smoke-devices.png"
xdotool key Return
expect_closed '^Devices$'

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
row='<row IdDev="1" Index="0x2000" SubIndex="1" NByte="1" Add_Profi="0" Swap="0" Mnemonic="Pump"/>'
grep -qF "<ProfiBUS_IN>$row</ProfiBUS_IN>" "$project/sdo.xml" 2>/dev/null \
  || fail "sdo.xml does not hold the typed row: $(cat "$project/sdo.xml" 2>/dev/null)"
device='<device NodeID="5" Name="SD-200 Servo Drive" File="drive.eds"/>'
grep -qF "<CANopen_Devices>$device</CANopen_Devices>" "$project/devices.xml" 2>/dev/null \
  || fail "devices.xml does not hold the added device: $(cat "$project/devices.xml" 2>/dev/null)"
cmp -s tests/data/devices/drive.eds "$project/devices/drive.eds" \
  || fail "devices/drive.eds is not a copy of the imported EDS file"
echo "smoke-xvfb: passed; screenshots in $build/smoke-*.png"
