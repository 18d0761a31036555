#!/usr/bin/env bash
# Builds the Debian packages as make package does (scripts/build-package: the committed tree,
# through its release tarball and dpkg-buildpackage) and checks them the way Debian and the
# desktops do. Usage: check_package.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

"$source/scripts/build-package" HEAD "$work/out" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; exit 1; }
out=$work/out
deb=$(ls "$out"/tallbrio_*.deb)
changes=$(ls "$out"/tallbrio_*.changes)
[ -f "$(ls "$out"/tallbrio-dbgsym_*.deb)" ] || fail "no -dbgsym package"
[ -f "$(ls "$out"/tallbrio_*.dsc)" ] || fail "no source package"

# Every tag fails, down to the pedantic and experimental ones; the .changes brings the
# source package and both binary packages.
mapfile -t suppressed < <("$source/tests/package/lintian-suppressions")
lintian -I -E --pedantic --fail-on error,warning,info,pedantic,experimental "${suppressed[@]}" \
  "$changes" 2>&1 | grep -v 'running with root privileges' || true
lintian -I -E --pedantic --fail-on error,warning,info,pedantic,experimental "${suppressed[@]}" \
  "$changes" >/dev/null 2>&1 || fail "lintian has something to say"

root=$work/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/io.github.tallbrio.Tallbrio.desktop" || fail desktop entry
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.tallbrio.Tallbrio.metainfo.xml" ||
  fail AppStream metadata

expected="usr/bin/Tallbrio
usr/share/applications/io.github.tallbrio.Tallbrio.desktop
usr/share/doc/tallbrio/changelog.gz
usr/share/doc/tallbrio/copyright
usr/share/icons/hicolor/32x32/apps/io.github.tallbrio.Tallbrio.png
usr/share/icons/hicolor/scalable/apps/io.github.tallbrio.Tallbrio.svg
usr/share/lintian/overrides/tallbrio
usr/share/man/man1/Tallbrio.1.gz
usr/share/metainfo/io.github.tallbrio.Tallbrio.metainfo.xml"
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
if [ "$actual" != "$expected" ]; then
  fail "the package holds other files than expected:"
  diff <(echo "$expected") <(echo "$actual") || true
fi
# The one changelog is debian/changelog.
zcat "$root/usr/share/doc/tallbrio/changelog.gz" | cmp -s - "$source/debian/changelog" ||
  fail "the installed changelog is not debian/changelog"

# The program as Debian's hardening builds it: position independent, relocations read-only
# and bound at start, a stack protector; and no library path of its own.
program=$root/usr/bin/Tallbrio
[ -x "$program" ] || fail "the program is not executable"
dynamic=$(readelf -d "$program")
grep -q 'Flags:.*PIE' <<<"$dynamic" || fail "not a position-independent executable"
grep -q 'BIND_NOW' <<<"$dynamic" || fail "no BIND_NOW"
grep -q GNU_RELRO <<<"$(readelf -lW "$program")" || fail "no RELRO segment"
! grep -q -E 'RPATH|RUNPATH' <<<"$dynamic" || fail "a library path: $(grep -E 'RPATH|RUNPATH' <<<"$dynamic")"
grep -q ' __stack_chk_fail@' <<<"$(readelf --dyn-syms -W "$program")" || fail "no stack protector"

# Each release gets its own build; the version and the file name say which.
if (. /etc/os-release && [ "${ID:-}" = debian ] && [ -n "${VERSION_ID:-}" ]); then
  release=$(. /etc/os-release && echo "$VERSION_ID")
  version=$(dpkg-deb -f "$deb" Version)
  [[ "$version" == "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)+deb$release" ]] ||
    fail "version $version does not name Debian $release"
  [[ "$(basename "$deb")" == "tallbrio_${version}_"*.deb ]] || fail "file name $deb"
fi
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "no Qt dependency computed"
[ "$failures" -eq 0 ] || exit 1
echo "1 passed, 0 failed"
