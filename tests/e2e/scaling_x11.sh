#!/usr/bin/env bash
# At a device pixel ratio of 2 the window keeps its layout at twice the size. Saves both
# screenshots. Usage: scaling_x11.sh TALLBRIO ARTIFACT_DIR
set -euo pipefail
if [ -z "${TALLBRIO_INSIDE_XVFB:-}" ]; then
  export TALLBRIO_INSIDE_XVFB=1
  exec xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24 -nolisten tcp" "$0" "$@"
fi
program=$1
artifacts=$2
mkdir -p "$artifacts"
unset QT_QPA_PLATFORM
export LC_ALL=C

size_at_scale() { # scale → "WIDTHxHEIGHT" of the window, and a screenshot
  QT_SCALE_FACTOR=$1 "$program" &
  local pid=$! window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Tallbrio$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { kill $pid; echo "FAIL: no window at scale $1" >&2; exit 1; }
  sleep 0.5
  import -window "$window" "$artifacts/tallbrio-scale-$1.png"
  xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'
  kill $pid
  wait $pid 2>/dev/null || true
}

one=$(size_at_scale 1)
two=$(size_at_scale 2)
[ "$one" = "465x114" ] || { echo "FAIL: at scale 1 the window is $one" >&2; exit 1; }
[ "$two" = "930x228" ] || { echo "FAIL: at scale 2 the window is $two, not twice $one" >&2; exit 1; }
echo "1 passed, 0 failed"
