# One `driver serve` for a whole Wine test, and the waits and clicks built on it. Source it
# after x11.sh and checks.sh, with $run (tests/support/wine-run) and $driver set, then call
# start_driver; it sets $work, a scratch folder the caller removes.

# Control identifiers, as in win32/control_ids.h.
Label1=101 Label2=102 Label3=103 Edit1=104 Edit2=105 Edit3=106 Button1=107 Button2=108
Button3=109 Button5=110 Button4=111 Button6=112 StatusBar1=113 Button7=114

# A query a line: starting Wine for each query took most of a second. An answer ends with a
# line of the byte 0x04 and the query's exit status. A test that changes what Wine reads as a
# process starts (LogPixels) starts a new driver after it; the last one answers.
work=$(mktemp -d)
drivers=0
start_driver() {
  drivers=$((drivers + 1))
  mkfifo "$work/queries$drivers" "$work/answers$drivers"
  "$run" "$driver" serve <"$work/queries$drivers" >"$work/answers$drivers" &
  exec 7>"$work/queries$drivers" 8<"$work/answers$drivers"
}
d() { # query [argument] → the driver's answer
  local line status=1
  printf '%s\n' "$*" >&7
  # A driver that stops answering (a hung call, a crash) fails the query in a minute rather
  # than holding the test until its time-out.
  while IFS= read -r -t 60 line <&8 || { echo "driver: no answer to '$*'" >&2; return 1; }; do
    line=${line%$'\r'}
    if [[ $line == $'\x04'* ]]; then
      status=${line#$'\x04'}
      break
    fi
    printf '%s\n' "$line"
  done
  return "$status"
}

# The window answers in its own time: a test waits for what it expects, at most 20 s.
wait_until() { # expected command... : runs the command until it prints expected; prints the last
  local expected=$1 actual=
  shift
  for _ in $(seq 200); do
    actual=$("$@")
    [ "$actual" = "$expected" ] && break
    sleep 0.1
  done
  printf '%s\n' "$actual"
  [ "$actual" = "$expected" ]
}
expect() { # what expected command...
  local what=$1 expected=$2
  shift 2
  check "$what" "$(wait_until "$expected" "$@")" "$expected"
}

click() { # control: it takes the focus as it is pressed, unless an error box opens
  local xy
  xy=$(d center "$1")
  # shellcheck disable=SC2086
  xdotool mousemove $xy click 1
  for _ in $(seq 200); do
    [ "$(d focus)" = "$1" ] || [ "$(d enabled)" = 0 ] && return 0
    sleep 0.1
  done
  return 1
}
hover() { # control [dx dy]
  local x y
  read -r x y <<<"$(d center "$1")"
  xdotool mousemove $((x + ${2:-0})) $((y + ${3:-0}))
}
type_into() { # field text: replaces what the field holds
  click "$1"
  xdotool key End shift+Home
  if [ -n "$2" ]; then xdotool type --delay 30 -- "$2"; else xdotool key Delete; fi
  wait_until "$2" d text "$1" >/dev/null
}
