#!/usr/bin/env bash
# The taskbar entry under Wine, read with Win32 calls as the taskbar reads windows: the
# program renamed, its one listed window (shown, unowned, not a tool window) captioned with
# the title, the main window owned by it and captioned "Tallbrio"; the error box captioned
# with the title; minimising, restoring, switching to and closing through the entry.
# Runs inside x-session. Usage: taskbar_wine.sh TALLBRIO_EXE DRIVER_EXE ARTIFACT_DIR
set -uo pipefail
source "$(dirname "$0")/../support/x11.sh"
source "$(dirname "$0")/../support/checks.sh"
program=$1 driver=$2 artifacts=$3
mkdir -p "$artifacts"
export LANG=nb_NO.UTF-8
run=$(dirname "$0")/../support/wine-run
Edit1=104 Edit2=105 Button5=110 Button6=112
SC_MINIMIZE=0xF020 SC_RESTORE=0xF120 SC_CLOSE=0xF060

d() { "$run" "$driver" "$@" | tr -d '\r'; }
wait_state() { # expected state line; 10 s at most
  local state
  for _ in $(seq 100); do
    state=$(d state)
    [ "$state" = "$1" ] && break
    sleep 0.1
  done
  echo "$state"
}
click() { # control
  local xy
  xy=$(d center "$1")
  # shellcheck disable=SC2086
  xdotool mousemove $xy click 1
}

copies=$(mktemp -d)
trap 'rm -rf "$copies"; "$run" wineserver -k 2>/dev/null' EXIT

# name of the executable | title, as the driver writes it (beyond ASCII as \uXXXX)
while IFS='|' read -r name title; do
  mkdir -p "$copies/$name.dir"
  cp "$program" "$copies/$name.dir/$name"
  "$run" "$copies/$name.dir/$name" &
  pid=$!
  d window >/dev/null || { echo "FAIL: $name has no window" >&2; exit 1; }

  check "$name: the taskbar's windows" "$(d taskbar)" "entry=$title class=TApplication
window=Tallbrio owner=$title"
  check "$name: shown, active" "$(wait_state "window=shown entry=normal active=window")" \
    "window=shown entry=normal active=window"

  # The window's minimise button: the window goes, the entry stays, minimised.
  d syscommand form $SC_MINIMIZE
  check "$name: minimised from the window" "$(wait_state "window=hidden entry=iconic active=other")" \
    "window=hidden entry=iconic active=other"
  check "$name: still one entry when minimised" "$(d taskbar | grep -c '^entry=')" "1"
  # A click on the entry restores it, and the window is the one to type in.
  d syscommand entry $SC_RESTORE
  check "$name: restored from the entry" "$(wait_state "window=shown entry=normal active=window")" \
    "window=shown entry=normal active=window"
  d syscommand entry $SC_MINIMIZE
  check "$name: minimised from the entry" "$(wait_state "window=hidden entry=iconic active=other")" \
    "window=hidden entry=iconic active=other"
  d syscommand entry $SC_RESTORE
  wait_state "window=shown entry=normal active=window" >/dev/null
  # Switching to the entry (Alt+Tab) hands the activation to the window.
  d activate
  check "$name: switched to" "$(wait_state "window=shown entry=normal active=window")" \
    "window=shown entry=normal active=window"
  sleep 0.5 # the restored window's first paint, for the picture only
  import -window root "$artifacts/taskbar-$title.png"
  # The error box is captioned with the title and owned by the window, as before.
  click $Edit1 && xdotool type 1
  click $Edit2 && xdotool type 0
  click $Button6 && click $Button5
  check "$name: error box" "$(d box | head -n 1)" "caption=$(echo "$title" | sed 's/\\u00F8/\\xF8/')"
  xdotool key Return
  # Closing the entry closes the program.
  d syscommand entry $SC_CLOSE
  wait $pid
  check "$name: exit code after closing the entry" "$?" "0"
done <<'ROWS'
KALKULATORØ.Test.exe|Kalkulator\u00F8
demo.test.exe|demo
Tallbrio.exe|Tallbrio
ROWS

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
