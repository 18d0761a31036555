#!/usr/bin/env bash
# A private session bus (which starts the accessibility bus on demand) and a private X
# server around the AT-SPI test. Usage: atspi_test.sh TALLBRIO LOCALE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export LOCPATH=$2 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM
# Debian's python3, which has pyatspi, whatever python3 comes first on the PATH.
exec dbus-run-session -- xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -nolisten tcp" \
  /usr/bin/python3 "$here/atspi_test.py" "$1" 2> >(grep -v -e 'fd limit' -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry daemon' >&2)
