#!/usr/bin/env bash
# Tallbrio.exe under Wine as a Norwegian Windows user drives it, with the real pointer and
# keyboard (xdotool), read back by the driver as Windows tools read a window. Runs inside
# x-session. Usage: calculator_wine.sh TALLBRIO_EXE DRIVER_EXE ARTIFACT_DIR
set -uo pipefail
source "$(dirname "$0")/../support/x11.sh"
source "$(dirname "$0")/../support/checks.sh"
program=$1 driver=$2 artifacts=$3
mkdir -p "$artifacts"
export LANG=nb_NO.UTF-8
run=$(dirname "$0")/../support/wine-run

source "$(dirname "$0")/driver_session.sh"
start_driver

# Input is handled in the order it was sent: once a Tab sent after an action has moved the
# focus, the action has been handled, whether or not it changed anything that can be seen.
settle() {
  local before
  before=$(d focus)
  xdotool key Tab
  for _ in $(seq 200); do
    [ "$(d focus)" != "$before" ] && return 0
    sleep 0.1
  done
  return 1
}

shown() { d rect "$1" | cut -d' ' -f5; } # control → shown or hidden
client_size() { d window | cut -d' ' -f6,7; }
compute() { # a op-button b; the result field then shows the result
  type_into $Edit1 "$1"
  type_into $Edit2 "$3"
  click "$2"
  click $Button5
}

"$run" "$program" &
program_pid=$!
trap 'exec 7>&-; kill $program_pid 2>/dev/null; "$run" wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
d window >/dev/null || exit 1
wait_for_windows '^Tallbrio$' 1 || exit 1

# The window as laid out: its frame at 195, 124 around a 465 × 114 client area.
expect "window position" "195 124" eval 'd window | cut -d" " -f1,2'
check "client size" "$(client_size)" "465 114"
check "Edit1" "$(d rect $Edit1)" "16 16 121 21 shown"
check "Edit3" "$(d rect $Edit3)" "320 16 121 21 shown"
check "Button5" "$(d rect $Button5)" "224 48 75 25 shown"
check "Button4" "$(d rect $Button4)" "328 48 25 25 shown"
check "Button7" "$(d rect $Button7)" "176 40 33 25 shown"
check "status bar" "$(d rect $StatusBar1)" "0 95 465 19 shown"
check "Label2" "$(d text $Label2)" "="
expect "caret in Edit1 at start" "$Edit1" d focus

# Tab visits the controls in tab order and comes back to Edit1.
order=""
for id in $Edit2 $Edit3 $Button1 $Button2 $Button3 $Button5 $Button4 $Button6 $Button7 $Edit1; do
  xdotool key Tab
  order="$order $(wait_until "$id" d focus)"
done
check "tab order" "$order" " $Edit2 $Edit3 $Button1 $Button2 $Button3 $Button5 $Button4 $Button6 $Button7 $Edit1"

# The calculator's main paths, each result other than the one before it.
compute 7 $Button6 2
expect "7 / 2" "3,5" d text $Edit3
import -window root "$artifacts/wine-quotient.png"
# The fields take what is typed; the answer field takes the caret but no typing.
check "Edit1 typed into" "$(d text $Edit1)" "7"
check "Edit2 typed into" "$(d text $Edit2)" "2"
click $Edit3
check "the caret in Edit3" "$(d focus)" "$Edit3"
xdotool key End
xdotool type --delay 30 -- "12"
xdotool key BackSpace Home Delete
settle
check "Edit3 cannot be typed into" "$(d text $Edit3)" "3,5"
compute 7 $Button1 2
expect "7 + 2" "9" d text $Edit3
compute 2 $Button2 7
expect "2 - 7" "-5" d text $Edit3
compute 7 $Button3 2
expect "7 * 2" "14" d text $Edit3
compute 1 $Button6 3
expect "1 / 3" "0,333333333333333" d text $Edit3
compute 2147483647 $Button1 1
expect "wrapping sum" "-2147483648" d text $Edit3
compute -5x $Button1 0
expect "malformed sign" "5" d text $Edit3

# The error box: caption, text with its full stop, icon, one button; then carry on.
compute 7 $Button6 0
box=$(d box)
import -window root "$artifacts/wine-error-box.png"
check "error box" "$box" "caption=Tallbrio
text=Floating point division by zero.
icon=1
buttons=1
formdisabled=1"
check "result kept after the failure" "$(d text $Edit3)" "5"
xdotool key Return
expect "the box closes" 1 d enabled
compute 7 $Button6 4
expect "after the box" "1,75" d text $Edit3

# Square-root mode and "C".
click $Button7
# The byte 0xD6 in "Symbol" (U+00D6 as text), or where that font lacks it, as under Wine's
# own Symbol font, the radical sign itself.
root=
for _ in $(seq 200); do
  root=$(d text $Label3)
  [ "$root" = "\\u00D6" ] || [ "$root" = "\\u221A" ] && break
  sleep 0.1
done
[ "$root" = "\\u00D6" ] || [ "$root" = "\\u221A" ]
check "root sign in Label3 ($root)" "$?" "0"
check "root sign on Button7" "$(d text $Button7)" "$root"
check "Label1 in root mode" "$(d text $Label1)" "="
check "Edit3 hidden" "$(shown $Edit3)" "hidden"
check "Label2 hidden" "$(shown $Label2)" "hidden"
type_into $Edit1 16
click $Button5
expect "root of 16" "4" d text $Edit2
hover $Edit1
expect "hover Edit1 in root mode" "Tall" d status 2
hover $Edit2
expect "hover Edit2 in root mode" "Svar" d status 2
import -window root "$artifacts/wine-root.png"

# A failure part way keeps what was written before it: with "+" pressed in square-root mode
# the sum goes into the hidden result field, then the root of -4 fails.
compute -4 $Button1 9
box=$(d box)
check "root of a negative number" "$(printf '%s\n' "$box" | sed -n 2p)" \
  "text=Invalid floating point operation."
check "the sum stays in the hidden result field" "$(d text $Edit3)|$(shown $Edit3)" "5|hidden"
check "the failed root leaves Edit2" "$(d text $Edit2)" "9"
xdotool key Return
expect "the box closes" 1 d enabled

click $Button4
expect "C shows Edit3" "shown" shown $Edit3
check "C empties" "$(d text $Edit1)|$(d text $Edit2)|$(d text $Edit3)|$(d text $Label1)" "|||"

# Hover descriptions and the clock.
hover $Button5
expect "hover Beregn" "Beregne" d status 2
hover $Label2
settle
check "a label leaves the description" "$(d status 2)" "Beregne"
hover $Edit1 0 40 # the bare surface below Edit1
expect "bare surface" "" d status 2
hover $Edit1
expect "hover Edit1" "Tall 1" d status 2
expect "clock caption" "Klokka er n\\xE5" d status 0
for _ in $(seq 200); do
  [[ "$(d status 1)" =~ ^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]$ ]] && break
  sleep 0.1
done
[[ "$(d status 1)" =~ ^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]$ ]]
check "clock in nb_NO's format (hh:mm:ss)" "$?" "0"

import -window root "$artifacts/wine-window.png"

# Pressing on the status bar drags it: the pointer moved over "Beregn" meanwhile changes
# nothing, and neither does the release. The bar holds the pointer from the press to the
# release.
type_into $Edit1 12
hover $Button1
expect "hover +" "Addere" d status 2
hover $StatusBar1 -150 0
xdotool mousedown 1
expect "the status bar holds the pointer" "$StatusBar1" d capture
hover $Button5
settle
check "no description while dragging" "$(d status 2)" "Addere"
xdotool mouseup 1
expect "the release lets go" 0 d capture
check "nothing changed by the drag" "$(d text $Edit1)|$(d text $Edit3)" "12|"

# Resizing moves only the status bar, which keeps to the bottom edge across the width.
xdotool windowsize "$(windows_named '^Tallbrio$' | head -n 1)" 700 300
for _ in $(seq 200); do
  read -r cw ch <<<"$(client_size)"
  [ "$cw" -gt 465 ] && [ "$ch" -gt 114 ] && break
  sleep 0.1
done
check "resized" "$((cw > 465 && ch > 114))" "1"
check "Button5 after resizing" "$(d rect $Button5)" "224 48 75 25 shown"
expect "status bar after resizing" "0 $((ch - 19)) $cw 19 shown" d rect $StatusBar1

# Closing the window (Alt+F4) ends the program with exit code 0.
xdotool key alt+F4
wait $program_pid
check "exit code after closing" "$?" "0"

# A user's own decimal separator in the registry. Windows' GetLocaleInfo reads a change at
# once, and the settings broadcast makes the window read the formats again; Wine keeps the
# values a process has read, so here the changed setting is seen by a program started after
# it: the next division uses the user's mark.
"$run" reg add 'HKCU\Control Panel\International' /v sDecimal /t REG_SZ /d ';' /f >/dev/null 2>&1
"$run" "$program" &
program_pid=$!
d window >/dev/null
wait_for_windows '^Tallbrio$' 1
d settingchange
compute 7 $Button6 2
expect "with the user's sDecimal" "3;5" d text $Edit3
"$run" reg delete 'HKCU\Control Panel\International' /v sDecimal /f >/dev/null 2>&1
import -window root "$artifacts/wine-window.png"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
