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

# A fresh Xvfb on a display of its own, for x-session and the benchmark. Xvfb picks a free
# number itself, skipping any whose socket another server holds (a chroot's, another user's)
# with a "server already running" for each: its normal search, not a failure. It never
# resets (-noreset): a server resets when its last client leaves and drops whoever connects
# meanwhile, and a client of a session just ended, still trying a number this server has
# since taken, would make it reset under the next one's first connection. Returns once it
# accepts clients, with its number in $xvfb_display and its process (a child of the caller,
# to be waited for) in $xvfb_pid; its messages go to LOG.
start_xvfb() { # screen log
  local file pid _
  file=$(mktemp)
  for _ in $(seq 10); do
    : >"$file"
    Xvfb -displayfd 3 -noreset -screen 0 "$1" -nolisten tcp 3>"$file" >"$2" 2>&1 &
    pid=$!
    for _ in $(seq 400); do # 20 s at most, as on a loaded machine
      [ -s "$file" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    if [ -s "$file" ] && kill -0 "$pid" 2>/dev/null; then
      xvfb_display=$(head -n 1 "$file")
      xvfb_pid=$pid
      rm -f "$file"
      return 0
    fi
    # Gone or silent: another server took its number's lock in between. Another start; this
    # one killed outright, as it may still be starting up.
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -f "$file"
  return 1
}
