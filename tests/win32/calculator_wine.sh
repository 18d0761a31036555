#!/usr/bin/env bash
# Tallbrio.exe under Wine as a Norwegian Windows user drives it, with the real pointer and
# keyboard (xdotool), read back by the driver as Windows tools read a window. Runs inside
# x-session. Usage: calculator_wine.sh TALLBRIO_EXE DRIVER_EXE ARTIFACT_DIR
set -uo pipefail
source "$(dirname "$0")/../support/x11.sh"
program=$1 driver=$2 artifacts=$3
mkdir -p "$artifacts"
export LANG=nb_NO.UTF-8
run=$(dirname "$0")/../support/wine-run
passed=0 failed=0

# Control identifiers, as in win32/control_ids.h.
Label1=101 Label2=102 Label3=103 Edit1=104 Edit2=105 Edit3=106 Button1=107 Button2=108
Button3=109 Button5=110 Button4=111 Button6=112 StatusBar1=113 Button7=114

d() { "$run" "$driver" "$@" | tr -d '\r'; }
check() { # what, actual, expected
  if [ "$2" = "$3" ]; then
    passed=$((passed + 1))
  else
    printf 'FAIL: %s\n  got:      %s\n  expected: %s\n' "$1" "$2" "$3" >&2
    failed=$((failed + 1))
  fi
}
click() { # control
  local xy
  xy=$(d center "$1")
  # shellcheck disable=SC2086
  xdotool mousemove $xy click 1
  sleep 0.3
}
hover() { # control [dx dy]
  local x y
  read -r x y <<<"$(d center "$1")"
  xdotool mousemove $((x + ${2:-0})) $((y + ${3:-0}))
  sleep 0.3
}
type_into() { # field text: replaces what the field holds
  click "$1"
  xdotool key End shift+Home
  if [ -n "$2" ]; then xdotool type --delay 30 -- "$2"; else xdotool key Delete; fi
  sleep 0.2
}
compute() { # a op-button b → the result field's text
  type_into $Edit1 "$1"
  type_into $Edit2 "$3"
  click "$2"
  click $Button5
  d text $Edit3
}

"$run" "$program" &
program_pid=$!
trap 'kill $program_pid 2>/dev/null; WINEPREFIX=$WINEPREFIX wineserver -k 2>/dev/null' EXIT
d window >/dev/null || exit 1
wait_for_windows '^Tallbrio$' 1 || exit 1
sleep 0.5

# The window as laid out: its frame at 195, 124 around a 465 × 114 client area.
read -r wx wy _ _ _ cw ch <<<"$(d window)"
check "window position" "$wx $wy" "195 124"
check "client size" "$cw $ch" "465 114"
check "Edit1" "$(d rect $Edit1)" "16 16 121 21 shown"
check "Edit3" "$(d rect $Edit3)" "320 16 121 21 shown"
check "Button5" "$(d rect $Button5)" "224 48 75 25 shown"
check "Button4" "$(d rect $Button4)" "328 48 25 25 shown"
check "Button7" "$(d rect $Button7)" "176 40 33 25 shown"
check "status bar" "$(d rect $StatusBar1)" "0 95 465 19 shown"
check "Label2" "$(d text $Label2)" "="
check "caret in Edit1 at start" "$(d focus)" "$Edit1"

# Tab visits the controls in tab order and comes back to Edit1.
order=""
for _ in 1 2 3 4 5 6 7 8 9 10; do
  xdotool key Tab
  sleep 0.1
  order="$order $(d focus)"
done
check "tab order" "$order" " $Edit2 $Edit3 $Button1 $Button2 $Button3 $Button5 $Button4 $Button6 $Button7 $Edit1"

# The calculator's main paths.
check "7 / 2" "$(compute 7 $Button6 2)" "3,5"
import -window root "$artifacts/wine-quotient.png"
check "7 + 2" "$(compute 7 $Button1 2)" "9"
check "2 - 7" "$(compute 2 $Button2 7)" "-5"
check "7 * 2" "$(compute 7 $Button3 2)" "14"
check "1 / 3" "$(compute 1 $Button6 3)" "0,333333333333333"
check "wrapping sum" "$(compute 2147483647 $Button1 1)" "-2147483648"
check "malformed sign" "$(compute -5x $Button1 0)" "5"

# The error box: caption, text with its full stop, icon, one button; then carry on.
type_into $Edit1 7
type_into $Edit2 0
click $Button6
click $Button5
box=$(d box)
import -window root "$artifacts/wine-error-box.png"
check "error box" "$box" "caption=Tallbrio
text=Floating point division by zero.
icon=1
buttons=1
formdisabled=1"
check "result kept after the failure" "$(d text $Edit3)" "5"
xdotool key Return
sleep 0.5
check "after the box" "$(compute 7 $Button6 4)" "1,75"

# Square-root mode and "C".
click $Button7
# The byte 0xD6 in "Symbol" (U+00D6 as text), or where that font lacks it, as under Wine's
# own Symbol font, the radical sign itself.
root=$(d text $Label3)
[ "$root" = "\\u00D6" ] || [ "$root" = "\\u221A" ]
check "root sign in Label3 ($root)" "$?" "0"
check "root sign on Button7" "$(d text $Button7)" "$root"
check "Label1 in root mode" "$(d text $Label1)" "="
check "Edit3 hidden" "$(d rect $Edit3 | cut -d' ' -f5)" "hidden"
check "Label2 hidden" "$(d rect $Label2 | cut -d' ' -f5)" "hidden"
type_into $Edit1 16
click $Button5
check "root of 16" "$(d text $Edit2)" "4"
hover $Edit1
check "hover Edit1 in root mode" "$(d status 2)" "Tall"
hover $Edit2
check "hover Edit2 in root mode" "$(d status 2)" "Svar"
import -window root "$artifacts/wine-root.png"
click $Button4
check "C shows Edit3" "$(d rect $Edit3 | cut -d' ' -f5)" "shown"
check "C empties" "$(d text $Edit1)|$(d text $Edit2)|$(d text $Edit3)|$(d text $Label1)" "|||"

# Hover descriptions and the clock.
hover $Button5
check "hover Beregn" "$(d status 2)" "Beregne"
hover $Label2
check "a label leaves the description" "$(d status 2)" "Beregne"
hover $Edit1 0 40 # the bare surface below Edit1
check "bare surface" "$(d status 2)" ""
hover $Edit1
check "hover Edit1" "$(d status 2)" "Tall 1"
check "clock caption" "$(d status 0)" "Klokka er n\\xE5"
[[ "$(d status 1)" =~ ^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]$ ]]
check "clock in nb_NO's format (hh:mm:ss)" "$?" "0"

import -window root "$artifacts/wine-window.png"

# Pressing on the status bar drags it: the pointer moved over "Beregn" meanwhile changes
# nothing, and neither does the release.
type_into $Edit1 12
hover $Button1
hover $StatusBar1 -150 0
xdotool mousedown 1
sleep 0.2
hover $Button5
check "no description while dragging" "$(d status 2)" "Addere"
xdotool mouseup 1
sleep 0.2
check "nothing changed by the drag" "$(d text $Edit1)|$(d text $Edit3)" "12|"

# Resizing moves only the status bar, which keeps to the bottom edge across the width.
xdotool windowsize "$(windows_named '^Tallbrio$' | head -n 1)" 700 300
sleep 0.5
read -r _ _ _ _ _ cw ch <<<"$(d window)"
check "Button5 after resizing" "$(d rect $Button5)" "224 48 75 25 shown"
check "status bar after resizing" "$(d rect $StatusBar1)" "0 $((ch - 19)) $cw 19 shown"
check "resized" "$((cw > 465 && ch > 114))" "1"

# Closing the window (Alt+F4) ends the program with exit code 0.
xdotool key alt+F4
wait $program_pid
check "exit code after closing" "$?" "0"

# A user's own decimal separator in the registry. Windows' GetLocaleInfo reads a change at
# once, and the settings broadcast makes the window read the formats again; Wine keeps the
# values a process has read, so here the changed setting is seen by a program started after
# it: the next division uses the user's mark.
WINEPREFIX=$WINEPREFIX wine reg add 'HKCU\Control Panel\International' /v sDecimal /t REG_SZ /d ';' /f >/dev/null 2>&1
"$run" "$program" &
program_pid=$!
d window >/dev/null && sleep 0.5
d settingchange
check "with the user's sDecimal" "$(compute 7 $Button6 2)" "3;5"
WINEPREFIX=$WINEPREFIX wine reg delete 'HKCU\Control Panel\International' /v sDecimal /f >/dev/null 2>&1
import -window root "$artifacts/wine-window.png"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
