#!/usr/bin/env bash
# The installer's round trip under Wine's msiexec, as a user without administrator rights
# meets it, then per machine: install, the files, the Start-menu shortcut and the entry in
# the installed-programs list, the installed program's window, an upgrade in place from an
# older version, and an uninstall that leaves nothing behind. Runs inside x-session.
# Usage: installer_wine.sh MSI MSI_STAGE_DIR DRIVER_EXE ARTIFACT_DIR
set -uo pipefail
source "$(dirname "$0")/../support/x11.sh"
source "$(dirname "$0")/../support/checks.sh"
msi=$1 stage=$2 driver=$3 artifacts=$4
mkdir -p "$artifacts"
run=$(dirname "$0")/../support/wine-run
# No menu entries on the host for the shortcuts made here.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
w() { "$run" "$@" 2>/dev/null | tr -d '\r'; }
unix() { "$run" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
# The registry as Wine keeps it on disk, once the server has written it out.
saved_registry() { "$run" wineserver -w; cat "$WINEPREFIX"/system.reg "$WINEPREFIX"/user.reg; }
# The subkeys of an uninstall list (HKCU or HKLM) whose DisplayName is Tallbrio, with values.
arp_entries() {
  for hive in HKCU HKLM; do
    w reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s |
      awk -v hive="$hive" '/^HKEY/ { key = $0 } /DisplayName.*REG_SZ.*Tallbrio$/ { print key }'
  done
}
arp_value() { # key name
  w reg query "$1" /v "$2" | awk -v n="$2" '$1 == n { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}
packed_product_code() { # {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} → Windows Installer's packed form
  local c=${1//[\{\}-]/}
  rev8() { echo "$1" | rev; }
  local out
  out="$(rev8 "${c:0:8}")$(rev8 "${c:8:4}")$(rev8 "${c:12:4}")"
  for i in 16 18 20 22 24 26 28 30; do out+="$(rev8 "${c:$i:2}")"; done
  echo "$out"
}
product_code() { msiinfo export "$1" Property | awk '$1 == "ProductCode" { print $2 }' | tr -d '\r'; }

local_appdata=$(unix "$(w cmd /c 'echo %LOCALAPPDATA%')")
appdata_windows=$(w cmd /c 'echo %APPDATA%')
appdata=$(unix "$appdata_windows")
program_data=$(unix "$(w cmd /c 'echo %ProgramData%')")
program_files=$(unix "$(w cmd /c 'echo %ProgramFiles%')")
user_dir=$local_appdata/Programs/Tallbrio
user_menu=$appdata/Microsoft/Windows/Start\ Menu/Programs
machine_dir=$program_files/Tallbrio
machine_menu=$program_data/Microsoft/Windows/Start\ Menu/Programs
[ -d "$local_appdata" ] && [ -d "$appdata" ] || { echo "FAIL: no user folders in the prefix" >&2; exit 1; }

# The prefix's files, but for the empty folders Windows Installer keeps for itself and the
# user's Programs folder, which Windows shares between the programs installed there.
prefix_files() {
  (cd "$WINEPREFIX/drive_c" && find . | grep -v -x -e './windows/Installer' \
    -e './users/[^/]*/AppData/Roaming/Microsoft/Installer' \
    -e './users/[^/]*/AppData/Local/Programs' | sort)
}
files_before=$(prefix_files)
# Other programs run in this prefix may have left their own mentions of the name.
named_before=$(saved_registry | grep -ci tallbrio)
code=$(product_code "$msi")

# An older version first, from the same sources, to be upgraded in place.
older=$(mktemp -d)
trap 'rm -rf "$older"; "$run" wineserver -k 2>/dev/null' EXIT
cp "$stage"/* "$older"/
(cd "$older" && wixl -D Version=0.0.9 -D ProductCode=2A6F0C1E-7B3D-4E59-8C12-5D9E0F4A6B38 \
  -o older.msi Tallbrio.wxs) || exit 1
w msiexec /i "$older/older.msi" /qn
check "older version installed" "$?" "0"
check "older version listed" "$(arp_entries | wc -l)" "1"

# For the current user, without being asked for more.
w msiexec /i "$msi" /qn
check "install exit code" "$?" "0"
cmp -s "$stage/Tallbrio.exe" "$user_dir/Tallbrio.exe"
check "Tallbrio.exe in %LOCALAPPDATA%\\Programs\\Tallbrio" "$?" "0"
check "nothing else installed there" "$(ls "$user_dir")" "Tallbrio.exe"
check "nothing under Program Files" "$([ -e "$machine_dir" ] && echo yes || echo no)" "no"
lnk=$user_menu/Tallbrio.lnk
check "Start-menu shortcut Tallbrio" "$([ -f "$lnk" ] && echo yes || echo no)" "yes"
# The shortcut's target and icon are Windows paths inside the link file.
grep -aqi 'AppData\\Local\\Programs\\Tallbrio\\Tallbrio.exe' "$lnk"
check "shortcut target is the installed program" "$?" "0"
strings -el "$lnk" | grep -qi 'Installer\\{[0-9A-F-]*}\\Tallbrio.ico$'
check "shortcut icon is the installer's copy of MAINICON" "$?" "0"

entries=$(arp_entries)
check "one entry in the installed-programs list after the upgrade" "$(echo "$entries" | grep -c .)" "1"
key=$(echo "$entries" | head -n 1)
check "entry is this build's product" "${key##*\\}" "$code"
check "entry's version" "$(arp_value "$key" DisplayVersion)" "0.1.0"
check "entry's publisher" "$(arp_value "$key" Publisher)" "The Tallbrio developers"
check "older version gone" "$(ls "$user_dir" | wc -l)" "1"
# The list takes the icon from the product's own registration (ARPPRODUCTICON).
icon=$(saved_registry | awk -v p="$(packed_product_code "$code")" '
  /^\[/ { inside = index($0, "Installer\\\\Products\\\\" p "]") > 0 }
  inside && /^"ProductIcon"=/ { sub(/^"ProductIcon"="/, ""); sub(/"$/, ""); gsub(/\\\\/, "\\"); print }')
check "product icon registered" "$([ -n "$icon" ] && echo yes || echo no)" "yes"
cmp -s "$stage/MAINICON.ico" "$(unix "$icon")"
check "product icon is MAINICON" "$?" "0"

# The installed program starts from its shortcut and shows its window.
w start "$appdata_windows\\Microsoft\\Windows\\Start Menu\\Programs\\Tallbrio.lnk"
wait_for_windows '^Tallbrio$' 1
check "installed program's window" "$?" "0"
"$run" "$driver" window >/dev/null 2>&1
check "the window is Tallbrio's (class TForm1)" "$?" "0"
sleep 0.5 # the first paint, for the picture only
import -window root "$artifacts/installed-window.png"
# Closed as the system menu closes it: waiting for an activation can wait for ever.
"$run" "$driver" syscommand form 0xF060 >/dev/null 2>&1
for _ in $(seq 100); do [ -z "$(windows_named '^Tallbrio$')" ] && break; sleep 0.1; done
check "installed program closed" "$(windows_named '^Tallbrio$' | wc -l)" "0"

w msiexec /x "$msi" /qn
check "uninstall exit code" "$?" "0"
check "no entry left" "$(arp_entries | wc -l)" "0"
check "no shortcut left" "$([ -e "$lnk" ] && echo yes || echo no)" "no"
check "no folder left" "$([ -e "$user_dir" ] && echo yes || echo no)" "no"
files_after=$(prefix_files)
check "no file left in the prefix" "$(diff <(echo "$files_before") <(echo "$files_after"))" ""
registry=$(saved_registry)
check "no registry key or value naming Tallbrio" "$(echo "$registry" | grep -ci tallbrio)" "$named_before"
check "no registry key of the product" \
  "$(echo "$registry" | grep -ci -e "${code//[\{\}]/}" -e "$(packed_product_code "$code")")" "0"

# Per machine when asked: Program Files and every user's Start menu.
w msiexec /i "$msi" ALLUSERS=1 /qn
check "per-machine install exit code" "$?" "0"
cmp -s "$stage/Tallbrio.exe" "$machine_dir/Tallbrio.exe"
check "Tallbrio.exe under Program Files" "$?" "0"
# Windows puts it in every user's Start menu; Wine's ProgramMenuFolder is the user's own
# whatever ALLUSERS says.
machine_lnk=$machine_menu/Tallbrio.lnk
[ -f "$machine_lnk" ] || machine_lnk=$user_menu/Tallbrio.lnk
grep -aqi 'Program Files\\Tallbrio\\Tallbrio.exe' "$machine_lnk"
check "shortcut to the program under Program Files" "$?" "0"
check "nothing in the user's folder" "$([ -e "$user_dir" ] && echo yes || echo no)" "no"
w msiexec /x "$msi" /qn
check "per-machine uninstall exit code" "$?" "0"
files_after=$(prefix_files)
check "no file left after the per-machine uninstall" "$(diff <(echo "$files_before") <(echo "$files_after"))" ""
check "no registry value naming Tallbrio after it" "$(saved_registry | grep -ci tallbrio)" "$named_before"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
