# Shell helpers for tests that drive a program's windows under x-session. Source it.

# The visible top-level windows whose name matches the pattern, one X id a line.
windows_named() { # pattern
  xdotool search --onlyvisible --name "$1" 2>/dev/null || true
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
