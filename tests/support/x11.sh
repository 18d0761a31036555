# Shell helpers for tests that drive a program's windows under x-session. Source it.

# The visible top-level windows whose name matches the pattern, one X id a line. A window of
# one pixel is none a person sees: Wine maps a Win32 program's zero-sized application window,
# the one its taskbar entry belongs to, so.
windows_named() { # pattern
  local window
  for window in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    xdotool getwindowgeometry "$window" 2>/dev/null | grep -q 'Geometry: 1x1$' || echo "$window"
  done
}

# Waits until exactly COUNT windows match PATTERN, for at most 20 s (a loaded machine).
wait_for_windows() { # pattern count
  local _
  for _ in $(seq 200); do
    [ "$(windows_named "$1" | wc -l)" -eq "$2" ] && return 0
    sleep 0.1
  done
  echo "FAIL: expected $2 window(s) named $1, found $(windows_named "$1" | wc -l)" >&2
  return 1
}
