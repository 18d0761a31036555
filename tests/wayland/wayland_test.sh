#!/usr/bin/env bash
# A private headless Wayland session for wayland_test.py: weston's headless backend (drawn
# with pixman, never blanking) on a socket of its own, and a private D-Bus session bus, which
# starts the accessibility bus on demand and no other service of the machine's (session-bus):
# the portal the test asks for is its own stand-in's, whatever is installed. Usage: wayland_test.sh TALLBRIO LOCALE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export LOCPATH=$2 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
if [ -z "${TALLBRIO_WAYLAND_BUS:-}" ]; then
  export TALLBRIO_WAYLAND_BUS=1
  exec "$here/../support/session-bus" "$0" "$@" 2> >(grep -v -e 'Activating service' \
    -e 'Successfully activated' -e 'fd limit' -e 'SpiRegistry daemon' >&2)
fi
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR WAYLAND_DISPLAY=tallbrio-test
unset DISPLAY
weston --backend=headless-backend.so --use-pixman --idle-time=0 --socket="$WAYLAND_DISPLAY" \
  >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
weston=$!
trap 'kill $weston 2>/dev/null; wait $weston 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break; sleep 0.05; done
# Debian's python3, which has pyatspi, whatever python3 comes first on the PATH.
/usr/bin/python3 "$here/wayland_test.py" "$1"
