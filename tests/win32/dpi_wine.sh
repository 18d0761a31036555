#!/usr/bin/env bash
# Tallbrio.exe started with Wine's LogPixels at 120 and 144 (in a prefix of this test's own),
# laid out for the density Windows gives its window: the setting under Wine 8, the monitor's
# (96 under Xvfb) under Wine 10, whose fonts still follow the setting. And at 96 DPI told by
# WM_DPICHANGED that it is now on a monitor of 144, 120
# and 96 DPI, as Windows tells a per-monitor aware window moved between monitors, in both
# modes: the window font follows the density, every position and size follows the measured
# text height (length × height / 13), the labels are as large as their captions, the window
# takes the frame Windows suggests, and no caption is cut. Runs inside x-session.
# Usage: dpi_wine.sh TALLBRIO_EXE DRIVER_EXE ARTIFACT_DIR
set -uo pipefail
source "$(dirname "$0")/../support/x11.sh"
source "$(dirname "$0")/../support/checks.sh"
program=$1 driver=$2 artifacts=$3
mkdir -p "$artifacts"
export LANG=nb_NO.UTF-8 WINEPREFIX=$WINEPREFIX-dpi
run=$(dirname "$0")/../support/wine-run
source "$(dirname "$0")/driver_session.sh" # started once a density, after LogPixels is set
trap 'exec 7>&- 8<&-; "$run" wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

# The layout at 96 DPI: control, identifier, left, top, width, height, caption.
layout="Edit1 104 16 16 121 21 -
Edit2 105 168 16 121 21 -
Edit3 106 320 16 121 21 -
Button1 107 112 40 33 25 +
Button2 108 144 40 33 25 -
Button3 109 112 64 33 25 *
Button5 110 224 48 75 25 Beregn
Button4 111 328 48 25 25 C
Button6 112 144 64 33 25 /
Button7 114 176 40 33 25 -"

# Every control where the layout puts it at DPI, nothing cut: the same checks at start-up
# and after each change of density. In square-root mode Label3 writes the root sign in
# Button7's font.
check_layout() { # what dpi [root]
  local what=$1 dpi=$2 mode=${3:-} text w_beregn w_c w_plus w_minus w_times w_divide
  read -r _ text w_beregn w_c w_plus w_minus w_times w_divide \
    <<<"$(d metricsat "$dpi" Beregn C + - '*' /)"
  text=${text#text=}
  scaled() { echo $((($1 * text * 2 + 13) / 26)); } # MulDiv(length, text, 13)
  [ "$dpi" -gt 96 ] && check "$what: the font is larger than at 96 (13)" "$((text > 13))" "1"

  local cw ch bar
  read -r _ _ _ _ _ cw ch <<<"$(d window)"
  check "$what: client size" "$cw $ch" "$(scaled 465) $(scaled 114)"
  bar=$(scaled 19)
  check "$what: status bar" "$(d rect $StatusBar1)" "0 $((ch - bar)) $cw $bar shown"
  # Three parts of 100 pixels at 96 DPI, the last one ending where it ends, not at the edge.
  check "$what: the status bar's part edges" "$(d parts)" \
    "$(scaled 100) $(scaled 200) $(scaled 300)"
  # Each panel's text fits inside it in the system's status-bar font there (three pixels of
  # edge a side), the widest description too, whichever the pointer shows.
  local edges widths
  read -r -a edges <<<"$(d parts)"
  read -r -a widths <<<"$(d statusmetrics "$dpi" part0 part1 Multiplisere Substrahere)"
  check "$what: the panels' texts fit" \
    "$((widths[0] + 6 <= edges[0] && widths[1] + 6 <= edges[1] - edges[0] &&
        widths[2] + 6 <= edges[2] - edges[1] && widths[3] + 6 <= edges[2] - edges[1]))" "1"
  local name id left top width height caption x y cx cy need
  while read -r name id left top width height caption; do
    read -r x y cx cy _ <<<"$(d rect "$id")"
    check "$what: $name" "$x $y $cx $cy" "$(scaled "$left") $(scaled "$top") $(scaled "$width") $(scaled "$height")"
    check "$what: $name above the status bar" "$((y + cy <= ch - bar))" "1"
    case $name in
      Edit*) check "$what: a line of text fits in $name" "$((text <= cy - 4))" "1" ;;
    esac
    case $caption in
      Beregn) need=$w_beregn ;; C) need=$w_c ;; +) need=$w_plus ;; '*') need=$w_times ;;
      /) need=$w_divide ;; *) need=0 ;;
    esac
    [ "$name" = Button2 ] && need=$w_minus
    # A caption fits inside the button's edges (two pixels a side).
    check "$what: $name's caption fits" "$((need <= cx - 4 && text <= cy - 4))" "1"
  done <<<"$layout"
  # The labels: placed by the layout, sized to their captions in their fonts.
  local font w h tw th
  for row in "Label1 $Label1 144 16" "Label2 $Label2 304 24" "Label3 $Label3 0 24"; do
    read -r name id left top <<<"$row"
    font=window
    [ "$name" = Label3 ] && [ "$mode" = root ] && font=symbol
    read -r x y _ <<<"$(d rect "$id")"
    check "$what: $name's place" "$x $y" "$(scaled "$left") $(scaled "$top")"
    read -r w h tw th <<<"$(d fits "$id" "$dpi" "$font")"
    check "$what: $name sized to its caption ($(d text "$id"))" "$w $h" "$tw $th"
    check "$what: $name above the status bar and inside" "$((y + h <= ch - bar && x + w <= cw))" "1"
  done
}

close_window() { # pid what
  # Closed as the system menu closes it: a key would go wherever the focus is.
  d syscommand form 0xF060 >/dev/null
  for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then
    echo "FAIL: the window did not close $2" >&2
    kill "$1"
    exit 1
  fi
  wait "$1"
  exec 7>&- 8<&-
}

# The program started, and a driver beside it, with Wine set to a density: `$pid` is the
# program's, `$window_dpi` the density of its window.
start_at() { # dpi
  start_driver
  "$run" "$program" &
  pid=$!
  d window >/dev/null || { echo "FAIL: no window at $1 DPI" >&2; exit 1; }
  wait_for_windows '^Tallbrio$' 1 || exit 1 # shown: laid out in full
  check "$1 DPI: the screen's density" "$(d metrics | cut -d' ' -f1)" "dpi=$1"
  local awareness
  read -r window_dpi awareness <<<"$(d awareness)"
  window_dpi=${window_dpi#dpi=}
  check "$1 DPI: the window is aware of its monitor's density" "$awareness" "awareness=2"
}

# Started at each density.
for dpi in 120 144; do
  "$run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
  start_at $dpi
  check_layout "$dpi DPI" "$window_dpi"
  sleep 0.5 # the first paint, for the picture only
  import -window root "$artifacts/wine-dpi-$dpi.png"
  close_window $pid "at $dpi DPI"
done
"$run" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1

# Started at 96 DPI, then moved from monitor to monitor: each move a WM_DPICHANGED with the
# frame Windows suggests there, at another place.
start_at 96
check_layout "96 DPI" "$window_dpi"
# A text with part of it selected, which each change keeps.
read -r x y <<<"$(d center $Edit1)"
xdotool mousemove "$x" "$y" click 1
xdotool type --delay 30 12345
xdotool key shift+Left shift+Left
for _ in $(seq 200); do [ "$(d selection $Edit1)" = "3 5" ] && break; sleep 0.1; done
check "96 DPI: Edit1 typed into" "$(d text $Edit1) $(d selection $Edit1)" "12345 3 5"

# Asked before a move to 144 DPI, the window wants the layout's client area there, in the
# frame of that density: the size Windows then suggests.
read -r answered _ _ _ cx cy <<<"$(d scaledsize 144)"
read -r _ text <<<"$(d metricsat 144)"
text=${text#text=}
check "96 DPI: its size at 144 DPI" "$answered $cx $cy" \
  "1 $(((465 * text * 2 + 13) / 26)) $(((114 * text * 2 + 13) / 26))"

moved() { # what dpi dx dy [root]
  local suggested
  suggested=$(d dpichanged "$2" "$3" "$4")
  check "$1: the window takes the suggested frame" "$(d window | cut -d' ' -f1-4)" "$suggested"
  check_layout "$1" "$2" "${5:-}"
  check "$1: Edit1 keeps its text and selection" "$(d text $Edit1) $(d selection $Edit1)" \
    "12345 3 5"
  check "$1: Edit1 writes in the window's font" "$(d advance $Edit1 4)" \
    "$(d metricsat "$2" 1234 | cut -d' ' -f3)"
  sleep 0.5 # the repaint, for the picture only
  import -window root "$artifacts/wine-dpi-${5:+root-}to-$2.png"
}
moved "96 to 144 DPI" 144 40 30
moved "144 to 120 DPI" 120 -20 10
moved "120 to 96 DPI" 96 -20 -40
check "back at 96 DPI: where it started" "$(d window)" "195 124 $(d window | cut -d' ' -f3-)"

# In square-root mode: the root sign in Label3 is measured again in its new font.
read -r x y <<<"$(d center $Button7)"
xdotool mousemove "$x" "$y" click 1
for _ in $(seq 200); do [ "$(d rect $Edit3 | cut -d' ' -f5)" = hidden ] && break; sleep 0.1; done
root=$(d text $Label3)
check "square-root mode: the root sign in Label3 ($root)" \
  "$([ "$root" = "\\u00D6" ] || [ "$root" = "\\u221A" ] && echo root)" "root"
moved "square root, 96 to 144 DPI" 144 30 20 root
moved "square root, 144 to 96 DPI" 96 -30 -20 root
check "square root: the mode kept" "$(d text $Label3) $(d text $Label1) $(d rect $Edit3 | cut -d' ' -f5) $(d rect $Label2 | cut -d' ' -f5)" \
  "$root = hidden hidden"
close_window $pid "after the changes of density"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
