#!/usr/bin/env bash
# At a device pixel ratio of 2 the window keeps its layout at twice the size. Saves both
# screenshots. Runs inside x-session. Usage: scaling_x11.sh TALLBRIO ARTIFACT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/x11.sh"
program=$1
artifacts=$2
mkdir -p "$artifacts"
unset QT_QPA_PLATFORM
export LC_ALL=C

size_at_scale() { # scale expected-size → the window's "WIDTHxHEIGHT", once it is that or after
  # 20 s, and a screenshot once it is painted (a window not yet drawn is one flat colour)
  QT_SCALE_FACTOR=$1 "$program" &
  local pid=$! window size shot=$artifacts/tallbrio-scale-$1.png
  wait_for_windows '^Tallbrio$' 1 || { kill $pid; exit 1; }
  window=$(windows_named '^Tallbrio$')
  for _ in $(seq 200); do
    size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    [ "$size" = "$2" ] && break
    sleep 0.1
  done
  for _ in $(seq 200); do
    import -window "$window" "$shot"
    [ "$(convert "$shot" -format %k info:)" -gt 1 ] && break
    sleep 0.1
  done
  echo "$size"
  kill $pid
  wait $pid 2>/dev/null || true
}

one=$(size_at_scale 1 465x114)
two=$(size_at_scale 2 930x228)
[ "$one" = "465x114" ] || { echo "FAIL: at scale 1 the window is $one" >&2; exit 1; }
[ "$two" = "930x228" ] || { echo "FAIL: at scale 2 the window is $two, not twice $one" >&2; exit 1; }
echo "1 passed, 0 failed"
