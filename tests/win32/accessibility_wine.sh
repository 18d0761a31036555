#!/usr/bin/env bash
# Tallbrio.exe under Wine as a screen reader reads it through MSAA, from another process:
# every control's name, description, role, value and state, the status panels as the bar's
# children, in square-root mode and back after C, the announcements of what changed, and a
# reader still holding an object when the window closes. Runs inside x-session.
# Usage: accessibility_wine.sh TALLBRIO_EXE DRIVER_EXE ARTIFACT_DIR
set -uo pipefail
here=$(dirname "$0")
source "$here/../support/x11.sh"
source "$here/../support/checks.sh"
program=$1 driver=$2 artifacts=$3
mkdir -p "$artifacts"
export LANG=nb_NO.UTF-8
run=$here/../support/wine-run
source "$here/driver_session.sh"
start_driver

msaa() { d msaa "$1" | sed -n "s/^$2=//p"; } # control field → that field of its object
said() { # control → name|description, from one question
  d msaa "$1" | sed -n -e 's/^name=//p' -e 's/^description=//p' | paste -sd'|'
}

# What a reader hears of every control: identifier, then name|description. The labels are
# named by what they show, the root sign as U+221A, and the hidden Label2 keeps its "=".
normal="$Label1 |
$Label2 =|
$Label3 |
$Edit1 Tall 1|Tall 1
$Edit2 Tall 2|Tall 2
$Edit3 Svar|Svar
$Button1 +|Addere
$Button2 -|Substrahere
$Button3 *|Multiplisere
$Button5 Beregn|Beregne
$Button4 C|Slette tall
$Button6 /|Dividere
$StatusBar1 |
$Button7 \\u221A|Kvadratrot"
root_mode=$(printf '%s\n' "$normal" | sed -e "s/^$Label1 |/$Label1 =|/" \
  -e "s/^$Label3 |/$Label3 \\\\u221A|/" \
  -e "s/^$Edit1 .*/$Edit1 Tall|Tall/" -e "s/^$Edit2 .*/$Edit2 Svar|Svar/")
everything() {
  for id in $Label1 $Label2 $Label3 $Edit1 $Edit2 $Edit3 $Button1 $Button2 $Button3 $Button5 \
    $Button4 $Button6 $StatusBar1 $Button7; do
    printf '%s %s\n' "$id" "$(said "$id")"
  done
}
# Each control's state as a reader hears it, and its role, for the fields and the panels.
states() {
  local id
  for id in $Edit1 $Edit2 $Edit3; do
    printf '%s %s %s\n' "$id" "$(msaa "$id" role)" "$(msaa "$id" state | sed 's/focused //')"
  done
}
# The fields' announcements since the last call; the status bar's come every second.
announced() { d events | grep -v " $StatusBar1 "; }
awaited() { # expected...: the announcements gathered until they hold each expected one
  local got= line missing
  for _ in $(seq 100); do
    got=$(printf '%s\n%s' "$got" "$(announced)")
    missing=0
    for line in "$@"; do grep -qFx "$line" <<<"$got" || missing=1; done
    [ "$missing" = 0 ] && break
    sleep 0.1
  done
  grep -v '^$' <<<"$got" | sort -u | tr '\n' ';'
}
panel_announced() { # child: waits until the status bar announces that panel's new text
  for _ in $(seq 100); do
    d events | grep -qFx "name $StatusBar1 $1" && return 0
    sleep 0.1
  done
  return 1
}

"$run" "$program" &
program_pid=$!
trap 'exec 7>&-; kill $program_pid 2>/dev/null; "$run" wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
d window >/dev/null || exit 1
wait_for_windows '^Tallbrio$' 1 || exit 1
d events >/dev/null # listening from now on

check "every control" "$(everything)" "$normal"
check "the fields' roles and states" "$(states)" "$Edit1 text focusable
$Edit2 text focusable
$Edit3 text readonly focusable"

# The fields' values are what they show; the panels are the bar's children, each a static
# text named by its text, in its part of the bar (the parts end at 100, 200 and 300).
type_into $Edit1 7
type_into $Edit2 2
click $Button6
click $Button5
expect "the result's value" "3,5" msaa $Edit3 value
check "the first field's value" "$(msaa $Edit1 value)" "7"
hover $Button5
expect "the description panel" "Beregne" msaa $StatusBar1 child3\ name
expect "the clock caption panel" "Klokka er n\\u00E5" msaa $StatusBar1 child1\ name
for _ in $(seq 200); do
  [[ "$(msaa $StatusBar1 child2\ name)" =~ ^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]$ ]] && break
  sleep 0.1
done
[[ "$(msaa $StatusBar1 child2\ name)" =~ ^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]$ ]]
check "the time panel ($(msaa $StatusBar1 child2\ name))" "$?" "0"
check "three panels" "$(msaa $StatusBar1 children)" "3"
check "the panels' roles" "$(d msaa $StatusBar1 | sed -n 's/^child[0-9] role=//p' | tr '\n' ' ')" \
  "statictext statictext statictext "
check "the panels' right edges" \
  "$(d msaa $StatusBar1 | sed -n 's/^child[0-9] location=//p' | awk '{printf "%d ", $1 + $3}')" \
  "100 200 300 "
bar_top=$(d rect $StatusBar1 | cut -d' ' -f2)
check "the panels within the bar" \
  "$(d msaa $StatusBar1 | sed -n 's/^child[0-9] location=//p' |
    awk -v top="$bar_top" '{printf "%d ", ($2 >= top && $2 + $4 <= top + 19)}')" "1 1 1 "
announced >/dev/null

# Square-root mode renames the two fields it uses, and says so; C names them back.
click $Button7
expect "Edit1 renamed" "Tall|Tall" said $Edit1
check "every control in square-root mode" "$(everything)" "$root_mode"
check "Edit3 hidden to a reader" "$(msaa $Edit3 state)" "readonly invisible focusable"
check "announced for √" "$(awaited "name $Edit1 0" "name $Edit2 0")" \
  "description $Edit1 0;description $Edit2 0;name $Edit1 0;name $Edit2 0;"
import -window root "$artifacts/wine-accessibility-root.png"
click $Button4
expect "Edit1 named back" "Tall 1|Tall 1" said $Edit1
check "every control after C" "$(everything)" "$normal"
check "announced for C" "$(awaited "name $Edit1 0" "name $Edit2 0")" \
  "description $Edit1 0;description $Edit2 0;name $Edit1 0;name $Edit2 0;"
d events >/dev/null
hover $Button1
panel_announced 3
check "a new panel text announced" "$?" "0"

# A reader still holding an object as the window closes: the program ends cleanly, and the
# object answers that it is gone.
d hold $Button5
check "the held object" "$(d held)" "hresult=0x00000000 name=Beregn"
xdotool key alt+F4
wait $program_pid
check "exit code with an object held" "$?" "0"
held=$(d held)
check "the held object after the window ($held)" "$([[ $held == "hresult=0x8"* ]] && echo gone)" \
  "gone"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
