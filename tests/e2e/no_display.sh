#!/usr/bin/env bash
# Without a display the program says so in one line and exits with 1: no crash, no core.
# Usage: no_display.sh TALLBRIO
set -uo pipefail
program=$1
status=0
check() { # description, then the environment changes
  local what=$1; shift
  local err rc
  err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" 2>&1 >/dev/null)
  rc=$?
  if [ "$rc" -ne 1 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] ||
     [[ "$err" != "Tallbrio: cannot open a display"* ]]; then
    echo "FAIL: $what: exit $rc, said: $err" >&2
    status=1
  fi
}
check "no DISPLAY" -u DISPLAY
check "refused DISPLAY" DISPLAY=:9876
[ $status -eq 0 ] && echo "2 passed, 0 failed"
exit $status
