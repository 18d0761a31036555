#!/usr/bin/env bash
# Tallbrio.exe at 120 and 144 DPI under Wine (the LogPixels setting, in a prefix of this
# test's own): the window font follows the density, every position and size follows the
# measured text height (length × height / 13), and no caption is cut. Runs inside x-session.
# Usage: dpi_wine.sh TALLBRIO_EXE DRIVER_EXE ARTIFACT_DIR
set -uo pipefail
source "$(dirname "$0")/../support/x11.sh"
source "$(dirname "$0")/../support/checks.sh"
program=$1 driver=$2 artifacts=$3
mkdir -p "$artifacts"
export LANG=nb_NO.UTF-8 WINEPREFIX=$WINEPREFIX-dpi
run=$(dirname "$0")/../support/wine-run
d() { "$run" "$driver" "$@" | tr -d '\r'; }
trap '"$run" wineserver -k 2>/dev/null' EXIT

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

for dpi in 120 144; do
  "$run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
  "$run" "$program" &
  pid=$!
  d window >/dev/null || { echo "FAIL: no window at $dpi DPI" >&2; exit 1; }
  read -r seen text w_beregn w_c w_plus w_minus w_times w_divide w_equals \
    <<<"$(d metrics Beregn C + - '*' / =)"
  check "$dpi DPI: the screen's density" "$seen" "dpi=$dpi"
  text=${text#text=}
  scaled() { echo $((($1 * text * 2 + 13) / 26)); } # MulDiv(length, text, 13)
  check "$dpi DPI: the font is larger than at 96 (13)" "$((text > 13))" "1"

  read -r _ _ _ _ _ cw ch <<<"$(d window)"
  check "$dpi DPI: client size" "$cw $ch" "$(scaled 465) $(scaled 114)"
  bar=$(scaled 19)
  check "$dpi DPI: status bar" "$(d rect 113)" "0 $((ch - bar)) $cw $bar shown"
  while read -r name id left top width height caption; do
    read -r x y cx cy _ <<<"$(d rect "$id")"
    check "$dpi DPI: $name" "$x $y $cx $cy" "$(scaled "$left") $(scaled "$top") $(scaled "$width") $(scaled "$height")"
    check "$dpi DPI: $name above the status bar" "$((y + cy <= ch - bar))" "1"
    case $name in
      Edit*) check "$dpi DPI: a line of text fits in $name" "$((text <= cy - 4))" "1" ;;
    esac
    case $caption in
      Beregn) need=$w_beregn ;; C) need=$w_c ;; +) need=$w_plus ;; '*') need=$w_times ;;
      /) need=$w_divide ;; *) need=0 ;;
    esac
    [ "$name" = Button2 ] && need=$w_minus
    # A caption fits inside the button's edges (two pixels a side).
    check "$dpi DPI: $name's caption fits" "$((need <= cx - 4 && text <= cy - 4))" "1"
  done <<<"$layout"
  read -r x y cx cy _ <<<"$(d rect 102)" # Label2, "=", sized to its caption
  check "$dpi DPI: Label2" "$x $y $cx $cy" "$(scaled 304) $(scaled 24) $w_equals $text"
  sleep 0.5 # the first paint, for the picture only
  import -window root "$artifacts/wine-dpi-$dpi.png"
  # Closed as the system menu closes it: a key would go wherever the focus is.
  d syscommand form 0xF060 >/dev/null
  for _ in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then
    echo "FAIL: the window did not close at $dpi DPI" >&2
    kill $pid
    exit 1
  fi
  wait $pid
done
"$run" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
