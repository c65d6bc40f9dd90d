# Sourced by the smoke tests that drive a program in a real X window. Before
# sourcing, set `smoke_name` (prefix of failure messages), `build` (where logs
# and screenshots go) and `work` (a temporary folder removed at the end).
# Provides: fail, start_xvfb, window_named, title_of, expect_title, click_at;
# `app_pid` is the program under test, stopped at the end if still running.
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "$smoke_name: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$build/smoke-failure.png" 2>/dev/null || true
  exit 1
}

# Xvfb picks a free display number and writes it to the given descriptor.
start_xvfb() {
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$build/smoke-xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r -t 20 display_number <&"$display_fd" || fail "Xvfb did not start (see $build/smoke-xvfb.log)"
  export DISPLAY=":$display_number"
}

# Waits (up to `window_wait` seconds, 20 by default) for a window whose title
# matches the pattern; prints its id. A search fails when a window closes while
# it runs (BadWindow), as a dialog's does when the next one opens: it is
# simply tried again.
window_named() {
  local id="" deadline=$((SECONDS + ${window_wait:-20}))
  while [ -z "$id" ] && [ "$SECONDS" -lt "$deadline" ]; do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)" || true
    [ -n "$id" ] || sleep 0.1
  done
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
