#!/usr/bin/env bash
# Under the GTK platform theme, light and dark, a field stands out from the window around it:
# Qt 6.8's theme gives both the same colour. Saves the screenshots. Runs inside x-session.
# Usage: field_colours_x11.sh TALLBRIO ARTIFACT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/x11.sh"
program=$1
artifacts=$2
mkdir -p "$artifacts"
unset QT_QPA_PLATFORM
export LC_ALL=C QT_QPA_PLATFORMTHEME=gtk3

lightness() { # image x y → HSL lightness, 0–255
  convert "$1" -format "%[fx:round(255*p{$2,$3}.lightness)]" info:
}

failures=0
for theme in Adwaita Adwaita:dark; do
  GTK_THEME=$theme "$program" &
  pid=$!
  wait_for_windows '^Tallbrio$' 1 || { kill $pid; exit 1; }
  # Past the first tick, so that the screenshot has the status line too: until then the
  # clock's two panels are one flat colour.
  shot="$artifacts/tallbrio-gtk-${theme/:/-}.png"
  for _ in $(seq 100); do
    import -window "$(windows_named '^Tallbrio$')" "$shot"
    [ "$(convert "$shot" -crop 200x19+0+95 +repage -format %k info:)" -gt 1 ] && break
    sleep 0.1
  done
  kill $pid
  wait $pid 2>/dev/null || true
  field=$(lightness "$shot" 76 26)   # inside Edit1
  window=$(lightness "$shot" 60 70)  # the window left of the operator buttons
  frame=$(lightness "$shot" 168 26)  # the left edge of Edit2, which has no focus
  step=$((field - window))
  edge=$((field - frame))
  echo "$theme: field lightness $field, window $window, field frame $frame"
  if [ "${step#-}" -lt 8 ] || [ "${edge#-}" -lt 8 ]; then
    echo "FAIL: under $theme a field cannot be told from the window or its frame" >&2
    failures=$((failures + 1))
  fi
done
echo "$((2 - failures)) passed, $failures failed"
[ $failures -eq 0 ]
