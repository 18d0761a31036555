#!/usr/bin/env bash
# The installer is the same bytes from two stagings made under two umasks, its summary carries
# the source date rather than the time of the build, and its product code follows the
# version. Usage: msi_reproducible.sh PYTHON MAKE_MSI WIXL MSIBUILD TALLBRIO_EXE FILE... (as make_msi.py)
set -uo pipefail
source "$(dirname "$0")/../support/checks.sh"
python=$1 make_msi=$2 wixl=$3 msibuild=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
epoch=1700000000 # 2023-11-14 22:13:20 UTC
build() { # NAME UMASK VERSION, then the program and the sources
  local name=$1 mask=$2 version=$3
  shift 3
  (umask "$mask" && "$python" "$make_msi" "$work/$name.msi" "$work/stage-$name" "$version" \
    "$epoch" "$wixl" "$msibuild" "$@") >"$work/$name.log" 2>&1 || cat "$work/$name.log" >&2
}
sources=("$@")
build first 022 0.1.0 "${sources[@]}"
build second 002 0.1.0 "${sources[@]}"
build later 022 0.2.0 "${sources[@]}"
cmp -s "$work/first.msi" "$work/second.msi"
check "two builds are the same bytes" "$?" "0"
summary=$(msiinfo suminfo "$work/first.msi" | tr -d '\r')
check "created at the source date" "$(sed -n 's/^Created: //p' <<<"$summary")" \
  "$(TZ=UTC LC_ALL=C date -d @$epoch '+%a %b %e %H:%M:%S %Y')"
check "last saved at the source date" "$(sed -n 's/^Last saved: //p' <<<"$summary")" \
  "$(TZ=UTC LC_ALL=C date -d @$epoch '+%a %b %e %H:%M:%S %Y')"
product_code() { msiinfo export "$1" Property | tr -d '\r' | awk '$1 == "ProductCode" { print $2 }'; }
package_code() { msiinfo suminfo "$1" | tr -d '\r' | sed -n 's/^Revision number (UUID): //p'; }
check "another version is another product" \
  "$([ "$(product_code "$work/first.msi")" != "$(product_code "$work/later.msi")" ] && echo yes)" "yes"
check "and another package" \
  "$([ "$(package_code "$work/first.msi")" != "$(package_code "$work/later.msi")" ] && echo yes)" "yes"
check "the upgrade code stays" \
  "$(msiinfo export "$work/later.msi" Property | tr -d '\r' | awk '$1 == "UpgradeCode" { print $2 }')" \
  "{1006039E-8E71-43A8-9BF1-FD2D51B149A9}"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
