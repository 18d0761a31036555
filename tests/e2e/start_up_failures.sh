#!/usr/bin/env bash
# When the program cannot start its window it says why in one true line and exits with 1:
# no crash, no core, no other output. Runs inside x-session, so that a working X display is
# there for the cases that need one. Usage: start_up_failures.sh TALLBRIO LOCALE_DIR
set -uo pipefail
program=$1
locales=$2
x_display=$DISPLAY
plugins=$(dirname "$(find /usr/lib -path '*qt6/plugins/platforms/libqxcb.so' | head -n 1)")
failed=0 passed=0
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT

expect() { # expected line, then the environment of the start
  local expected=$1; shift
  local err rc
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" \
    XDG_RUNTIME_DIR="$runtime" "$program" 2>&1 >/dev/null)
  rc=$?
  if [ "$rc" -ne 1 ] || [ "$err" != "$expected" ]; then
    printf 'FAIL: %s\n  exit %s, said: %s\n  expected:  %s\n' "$*" "$rc" "$err" "$expected" >&2
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}

expect "Tallbrio: cannot open a display; run it in a graphical session (DISPLAY or WAYLAND_DISPLAY must name a running display server)"
expect "Tallbrio: cannot start: the X display :9876 could not be opened" DISPLAY=:9876
expect 'Tallbrio: cannot start: there is no Qt platform plugin "bogus"' \
  DISPLAY="$x_display" QT_QPA_PLATFORM=bogus
expect 'Tallbrio: cannot start on the platform "linuxfb": Cannot create window: no screens available' \
  QT_QPA_PLATFORM=linuxfb:fb=/nonexistent
if [ -e "$plugins/libqwayland-generic.so" ]; then
  expect "Tallbrio: cannot start: the Wayland display wayland-9 could not be opened; no X display is set" \
    WAYLAND_DISPLAY=wayland-9
else
  expect 'Tallbrio: cannot start: the Qt platform plugin "wayland" is not installed (Debian package qt6-wayland)' \
    DISPLAY="$x_display" QT_QPA_PLATFORM=wayland
  expect 'Tallbrio: cannot start: the Qt platform plugin "wayland" is not installed (Debian package qt6-wayland); no X display is set' \
    WAYLAND_DISPLAY=wayland-9
fi
# Starts that open the window and must say nothing at all.
source "$(dirname "$0")/../support/x11.sh"
quiet_start() { # what, then the environment of the start
  local what=$1; shift
  local err=$runtime/quiet-start.err pid opened=0
  env -u WAYLAND_DISPLAY -u LC_ALL "$@" XDG_RUNTIME_DIR="$runtime" "$program" 2>"$err" >/dev/null &
  pid=$!
  wait_for_windows '^Tallbrio$' 1 && opened=1
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  if [ $opened -ne 1 ] || [ -s "$err" ]; then
    printf 'FAIL: %s: opened %s, said: %s\n' "$what" "$opened" "$(cat "$err")" >&2
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}
# A first choice of platform that is not installed (as in a Wayland session without Qt's
# Wayland plugin), then X: nothing is said about the first.
quiet_start "falling back to X" QT_QPA_PLATFORM='absent;xcb' LC_ALL=C.UTF-8
# A numeric locale whose decimal point is 200 bytes: the libraries Qt loads read their own
# files' numbers undisturbed.
quiet_start "a long decimal point" QT_QPA_PLATFORM=xcb LOCPATH="$locales" LANG=nb_NO.UTF-8 \
  LC_NUMERIC=long_mark.UTF-8
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
