#!/usr/bin/env bash
# The AT-SPI test inside x-session, whose private session bus starts the accessibility bus
# on demand. Usage: atspi_test.sh TALLBRIO LOCALE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export LOCPATH=$2 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM
# Debian's python3, which has pyatspi, whatever python3 comes first on the PATH.
exec /usr/bin/python3 "$here/atspi_test.py" "$1"
