#!/usr/bin/env bash
# Keeps scripts/install-deps honest against the Makefile: every make command that builds
# installs one set first, and everything CMake finds when it configures that command's
# presets comes from a package of that set or one it depends on. Configures each preset
# afresh under WORK_DIR, on this machine's packages. Usage: check_install_deps.sh SOURCE_DIR WORK_DIR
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

# Each set lists every package once, and Debian knows each.
for set in build check package windows bench test; do
  list=$("$source/scripts/install-deps" --print "$set")
  dupes=$(sort <<<"$list" | uniq -d)
  [ -z "$dupes" ] || fail "set $set names twice: $dupes"
  # One query for the set: apt lists those it can install, with a candidate version.
  # shellcheck disable=SC2086
  known=$(apt-cache policy $list 2>/dev/null | awk '/^[^ ].*:$/ { p = substr($0, 1, length($0) - 1); sub(/:i386$/, "", p) }
    /^  Candidate:/ && $2 != "(none)" { print p }')
  unknown=$(grep -vxF -f <(echo "$known") <<<"$list" || true)
  [ -z "$unknown" ] || fail "set $set: no Debian package" $unknown
done

# The installed packages a set brings, its own and all they depend on, and those every
# Debian has (essential or required, what debootstrap's minbase installs).
closure() { # packages...
  {
    dpkg-query -W -f='${Package} ${Essential} ${Priority}\n' | awk '$2 == "yes" || $3 == "required" { print $1 }'
    apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances "$@" 2>/dev/null | grep -v '^ '
  } | sed 's/:.*//' | sort -u
}

# OpenGL's optional parts (Qt needs only GL itself), the linker CMake notes for Clang but
# leaves the compiler to choose, the Python that GoogleTest's own tests would use, and the
# Python the icon check runs with where there is one.
optional='OPENGL_(egl|glu|gles2|gles3)_LIBRARY|OPENGL_(EGL|GLES2|GLES3)_INCLUDE_DIR|CMAKE_LINKER|_Python3?_EXECUTABLE'
# The commands are the Makefile's first .PHONY line; later ones are its inner steps.
targets=$(sed -n '0,/^\.PHONY:/s/^\.PHONY: *//p' "$source/Makefile")
for target in $targets; do
  commands=$(make -s -n -C "$source" "$target" 2>/dev/null) || { fail "make -n $target"; continue; }
  presets=$(sed -n 's/^cmake --preset \([A-Za-z0-9_-]*\).*/\1/p' <<<"$commands" | sort -u)
  [ -n "$presets" ] || continue
  sets=$(sed -n 's|^scripts/install-deps *\([a-z]*\).*|\1|p' <<<"$commands")
  first=$(head -n 1 <<<"$commands")
  if [ "$(wc -w <<<"$sets")" -ne 1 ] || [[ "$first" != scripts/install-deps* ]]; then
    fail "make $target must first run scripts/install-deps with one set, runs: ${sets:-none}"
    continue
  fi
  mapfile -t packages < <("$source/scripts/install-deps" --print "${sets:-build}")
  # Only a set installed here can be configured with: make test installs the test set.
  absent=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${packages[@]}" 2>/dev/null |
    awk '$1 == "installed" { print $2 }' | grep -vxF -f - <(printf '%s\n' "${packages[@]}") || true)
  if [ -n "$absent" ]; then
    echo "make $target: set $sets is not installed here (no $(head -n 1 <<<"$absent")), not checked"
    continue
  fi
  brought=$(closure "${packages[@]}")
  for preset in $presets; do
    build=$work/$sets-$preset
    [ -d "$build" ] && continue # another command of the same set and preset, checked
    if ! (cd "$source" && cmake --preset "$preset" -B "$build") >"$build.log" 2>&1; then
      fail "make $target: cmake --preset $preset fails here"
      continue
    fi
    # What CMake found: compilers, programs, libraries, headers, package folders, and the
    # sources it adds from the system, each an absolute path outside the trees.
    # CMake looks for some things it builds well without: those it found here are no needs.
    paths=$(grep -v -E "^($optional):" "$build/CMakeCache.txt" |
      sed -n 's/^[^/#]*:[A-Z]*=\(\/[^;]*\)$/\1/p' |
      grep -v -e "^$source" -e "^$work" | sort -u)
    # One query for all: "owner, owner: path" lines, a path through its link's target
    # when only that is owned (alternatives such as /usr/bin/c++).
    declare -A owned=()
    for path in $paths; do
      [ -e "$path" ] && owned[$path]=$(readlink -f "$path")
    done
    [ ${#owned[@]} -gt 0 ] || continue
    found=$(dpkg-query -S "${!owned[@]}" "${owned[@]}" 2>/dev/null || true)
    for path in "${!owned[@]}"; do
      own=$(awk -v p="$path" -v r="${owned[$path]}" '{ i = index($0, ": ") }
        substr($0, i + 2) == p { print substr($0, 1, i - 1); exit }
        substr($0, i + 2) == r { alt = substr($0, 1, i - 1) } END { if (alt != "") print alt }' <<<"$found" |
        head -n 1 | sed 's/, /\n/g; s/:[a-z0-9]*//g')
      [ -n "$own" ] || continue
      grep -qxF -f <(printf '%s\n' "$own") <<<"$brought" ||
        fail "make $target: preset $preset uses $path ($(tr '\n' ' ' <<<"$own")), which set ${sets} does not bring"
    done
    unset owned
  done
done
[ "$failures" -eq 0 ] || exit 1
echo "1 passed, 0 failed"
