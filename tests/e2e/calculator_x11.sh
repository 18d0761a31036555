#!/usr/bin/env bash
# Drives the built program with the real pointer and keyboard, as a Norwegian user would:
# 7 / 2 = 3,5 read back through the clipboard, then a division by zero and its error box.
# Runs inside x-session. Usage: calculator_x11.sh TALLBRIO LOCALE_DIR ARTIFACT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/x11.sh"

program=$1
export LOCPATH=$2
artifacts=$3
mkdir -p "$artifacts"
export LC_ALL=nb_NO.UTF-8
unset QT_QPA_PLATFORM

fail() { echo "FAIL: $*" >&2; exit 1; }

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

windows() { windows_named '^Tallbrio$'; }
wait_for_windows '^Tallbrio$' 1
window=$(windows)
# The pointer and the keys reach the window in the order sent, so one action needs no pause
# before the next.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# Selects the result field as a user would and copies it; waits until the clipboard holds
# EXPECTED (the copy is answered by the window when it gets to it), at most 20 s.
copied_result_is() { # expected
  local result=
  xdotool mousemove --window "$window" 380 26 click --repeat 3 --delay 80 1
  xdotool key ctrl+c
  for _ in $(seq 200); do
    result=$(xclip -o -selection clipboard 2>/dev/null) || result=
    [ "$result" = "$1" ] && return 0
    sleep 0.1
  done
  echo "the result field was copied as '$result'" >&2
  return 1
}

# Client coordinates of the controls' centres.
click 76 26; xdotool type --delay 50 7      # Edit1
click 228 26; xdotool type --delay 50 2     # Edit2
click 160 76                                # "/"
click 261 60                                # "Beregn"

copied_result_is "3,5" || fail "7 / 2 did not give 3,5"
import -window "$window" "$artifacts/tallbrio-window.png"

# Dividing by zero opens the error box; Return presses its OK button.
click 228 26; xdotool key ctrl+a; xdotool type --delay 50 0
click 261 60
wait_for_windows '^Tallbrio$' 2
box=$(windows | grep -v "^$window\$" | head -n 1)
import -window "$box" "$artifacts/tallbrio-error-box.png"
xdotool key Return # the box has the focus
wait_for_windows '^Tallbrio$' 1
kill -0 $pid 2>/dev/null || fail "the program ended after the error box"

# And it still computes.
click 228 26; xdotool key ctrl+a; xdotool type --delay 50 4
click 261 60
copied_result_is "1,75" || fail "after the error box, 7 / 4 did not give 1,75"
echo "1 passed, 0 failed"
