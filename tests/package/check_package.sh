#!/usr/bin/env bash
# Builds the Debian package as make package does, from the Release build, and checks it the
# way Debian and the desktops do. Usage: check_package.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
mkdir -p "$work"

(cd "$source" && cmake --preset release && cmake --build --preset release) >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; exit 1; }
build=$source/build/release

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/tallbrio_*.deb)

# Errors fail; warnings are printed. Only root's own notice is dropped.
lintian --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || { echo "FAIL: lintian found errors"; exit 1; }

root=$work/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/io.github.tallbrio.Tallbrio.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.tallbrio.Tallbrio.metainfo.xml"

expected="usr/bin/Tallbrio
usr/share/applications/io.github.tallbrio.Tallbrio.desktop
usr/share/doc/tallbrio/changelog.gz
usr/share/doc/tallbrio/copyright
usr/share/icons/hicolor/32x32/apps/io.github.tallbrio.Tallbrio.png
usr/share/icons/hicolor/scalable/apps/io.github.tallbrio.Tallbrio.svg
usr/share/man/man1/Tallbrio.1.gz
usr/share/metainfo/io.github.tallbrio.Tallbrio.metainfo.xml"
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
if [ "$actual" != "$expected" ]; then
  echo "FAIL: the package holds other files than expected:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
[ -x "$root/usr/bin/Tallbrio" ] || { echo "FAIL: the program is not executable"; exit 1; }
# Each release gets its own build; the version and the file name say which.
(. /etc/os-release && [ "${ID:-}" = debian ] && [ -n "${VERSION_ID:-}" ]) && {
  release=$(. /etc/os-release && echo "$VERSION_ID")
  version=$(dpkg-deb -f "$deb" Version)
  [[ "$version" == *"+deb$release" ]] || { echo "FAIL: version $version does not name Debian $release"; exit 1; }
  [[ "$(basename "$deb")" == "tallbrio_${version}_"*.deb ]] || { echo "FAIL: file name $deb"; exit 1; }
}
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || { echo "FAIL: no Qt dependency computed"; exit 1; }
echo "1 passed, 0 failed"
