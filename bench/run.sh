#!/usr/bin/env bash
# Prints Tallbrio's start-up, memory and idle figures beside those of a bare Qt window of the
# same controls, then the core's throughput. Usage: bench/run.sh BENCH_BUILD_DIR [RUNS]
# (RUNS paired start-up rounds on X11, 31 unless given; 15 on Wayland, WAYLAND_RUNS)
set -euo pipefail
# A private session bus, as the tests have: without one Qt would start dbus-launch and a
# dbus-daemon on each display during the measured runs; and one that starts none of the
# machine's other services (a desktop portal, where installed) during them.
if [ -z "${TALLBRIO_BENCH_BUS:-}" ]; then
  export TALLBRIO_BENCH_BUS=1
  exec "$(dirname "$0")/../tests/support/session-bus" "$0" "$@"
fi
build=$(cd "$1" && pwd)
source "$(dirname "$0")/../tests/support/x11.sh"
runs=${2:-31}
wayland_runs=${WAYLAND_RUNS:-15}
tallbrio=$build/qt/Tallbrio
floor=$build/bench/floor_window
idle_seconds=${IDLE_SECONDS:-30}
export LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
unset QT_QPA_PLATFORM

# Two displays of their own, started as the tests start theirs.
start_xvfb 1024x768x24 /dev/null || { echo "bench: Xvfb did not start" >&2; exit 1; }
d1=$xvfb_display x1=$xvfb_pid
start_xvfb 1024x768x24 /dev/null || { echo "bench: Xvfb did not start" >&2; kill $x1; exit 1; }
d2=$xvfb_display x2=$xvfb_pid
trap 'kill $x1 $x2 2>/dev/null || true' EXIT

# Start-up: one warm-up run each, then rounds of one run of each, so that both see the same
# machine; which goes first alternates from round to round.
DISPLAY=:$d1 "$build/bench/map_timer" 1 "$tallbrio" >/dev/null
DISPLAY=:$d1 "$build/bench/map_timer" 1 "$floor" >/dev/null
: >"$build/bench/tallbrio.runs"; : >"$build/bench/floor.runs"
for round in $(seq "$runs"); do
  if [ $((round % 2)) = 1 ]; then
    DISPLAY=:$d1 "$build/bench/map_timer" 1 "$tallbrio" >>"$build/bench/tallbrio.runs"
    DISPLAY=:$d1 "$build/bench/map_timer" 1 "$floor" >>"$build/bench/floor.runs"
  else
    DISPLAY=:$d1 "$build/bench/map_timer" 1 "$floor" >>"$build/bench/floor.runs"
    DISPLAY=:$d1 "$build/bench/map_timer" 1 "$tallbrio" >>"$build/bench/tallbrio.runs"
  fi
done

# Idle: both at once on their own servers, a click in the first field as a user would, then
# the CPU time of all threads and the resident memory over the idle spell.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%d", s }'; }
# Wake-ups: context switches of all threads, voluntary and not.
switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { s += $2 } END { printf "%d", s }'; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' /proc/"$1"/status; }
idle() { # display program → "cpu% rss_start rss_end wakeups/s"
  DISPLAY=:$1 "$2" & local pid=$!
  local window
  DISPLAY=:$1 wait_for_windows '^(Tallbrio|Floor)$' 1
  window=$(DISPLAY=:$1 windows_named '^(Tallbrio|Floor)$')
  DISPLAY=:$1 xdotool mousemove --window "$window" 76 26 click 1
  DISPLAY=:$1 xdotool mousemove 1000 700
  sleep 12 # past the caret's idle limit
  local c0 r0 c1 r1 w0 w1
  c0=$(cpu_ns $pid); r0=$(rss_kb $pid); w0=$(switches $pid)
  sleep "$idle_seconds"
  c1=$(cpu_ns $pid); r1=$(rss_kb $pid); w1=$(switches $pid)
  kill $pid; wait $pid 2>/dev/null || true
  awk -v c0="$c0" -v c1="$c1" -v s="$idle_seconds" -v r0="$r0" -v r1="$r1" -v w0="$w0" -v w1="$w1" \
    'BEGIN { printf "%.3f %d %d %.2f\n", (c1 - c0) / (s * 1e9) * 100, r0, r1, (w1 - w0) / s }'
}
idle "$d1" "$tallbrio" >"$build/bench/tallbrio.idle" &
idle1=$!
idle "$d2" "$floor" >"$build/bench/floor.idle" &
idle2=$!
wait $idle1 $idle2 # not every job: the X servers are jobs of this shell too

summary() { # runs-file column → "median min max"
  awk -v c="$2" '{ print $c }' "$1" | sort -n | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f %.1f %.1f", m, v[1], v[NR] }'
}
# Tallbrio's time over the floor's in each round: the median of those ratios and a 95 %
# interval for it (the order statistics around the median), which a busy machine's slow
# spells, hitting both runs of a round, disturb less than a ratio of medians.
paired() { # column → "median low high"
  paste -d ' ' "$build/bench/tallbrio.runs" "$build/bench/floor.runs" |
    awk -v c="$1" -v n="$(awk 'END { print NF }' "$build/bench/tallbrio.runs")" \
      '{ print $c / $(n + c) }' | sort -g | awk '{ v[NR] = $1 } END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      k = int(NR / 2 - 0.98 * sqrt(NR)); if (k < 1) k = 1
      printf "%.3f %.3f %.3f", m, v[k], v[NR + 1 - k] }'
}
read -r tm tmin tmax <<<"$(summary "$build/bench/tallbrio.runs" 2)"
read -r fm fmin fmax <<<"$(summary "$build/bench/floor.runs" 2)"
read -r trss _ _ <<<"$(summary "$build/bench/tallbrio.runs" 3)"
read -r frss _ _ <<<"$(summary "$build/bench/floor.runs" 3)"
read -r tcpu tr0 tr1 twake <"$build/bench/tallbrio.idle"
read -r fcpu fr0 fr1 fwake <"$build/bench/floor.idle"

printf '\n%-44s %14s %14s %8s\n' "" "Tallbrio" "Qt floor" "ratio"
printf '%-44s %14s %14s %8.2f\n' "exec to first painted window, median (ms)" "$tm" "$fm" "$(awk "BEGIN{print $tm/$fm}")"
printf '%-44s %14s %14s\n' "  min / max (ms), $runs runs" "$tmin / $tmax" "$fmin / $fmax"
read -r tmap _ _ <<<"$(summary "$build/bench/tallbrio.runs" 1)"
read -r fmap _ _ <<<"$(summary "$build/bench/floor.runs" 1)"
read -r tcpumap _ _ <<<"$(summary "$build/bench/tallbrio.runs" 4)"
read -r fcpumap _ _ <<<"$(summary "$build/bench/floor.runs" 4)"
read -r pm plo phi <<<"$(paired 1)"
read -r pc pclo pchi <<<"$(paired 4)"
printf '%-44s %14s %14s %8.2f\n' "exec to first map, median (ms)" "$tmap" "$fmap" "$(awk "BEGIN{print $tmap/$fmap}")"
printf '%-44s %14s %14s %8s\n' "  paired ratio per round, median, 95 % CI" "" "" "$pm"
printf '%-44s %14s %14s %8s\n' "" "" "" "$plo-$phi"
printf '%-44s %14s %14s %8.2f\n' "CPU time at first map, median (ms)" "$tcpumap" "$fcpumap" "$(awk "BEGIN{print $tcpumap/$fcpumap}")"
printf '%-44s %14s %14s %8s\n' "  paired ratio per round, median, 95 % CI" "" "" "$pc"
printf '%-44s %14s %14s %8s\n' "" "" "" "$pclo-$pchi"
printf '%-44s %14s %14s %8.2f\n' "resident memory 1 s after (KiB, median)" "$trss" "$frss" "$(awk "BEGIN{print $trss/$frss}")"
printf '%-44s %14s %14s\n' "CPU over ${idle_seconds} s idle (% of one core)" "$tcpu" "$fcpu"
printf '%-44s %14s %14s\n' "wake-ups per second over the idle spell" "$twake" "$fwake"
printf '%-44s %14s %14s\n' "memory growth over the idle spell (KiB)" "$((tr1 - tr0))" "$((fr1 - fr0))"

# The same two windows as native Wayland clients, each on a headless weston of its own
# (drawn with pixman, as the Wayland tests run it). Start-up ends when the program commits
# its first buffer to a surface, read from its own protocol log; idle as on X11, without
# the click (weston's headless seat has no pointer to click with).
start_weston() { # runtime-dir socket → pid
  XDG_RUNTIME_DIR=$1 weston --backend=headless-backend.so --use-pixman --idle-time=0 \
    --socket="$2" >"$1/weston.log" 2>&1 &
  echo $!
  for _ in $(seq 100); do [ -S "$1/$2" ] && return; sleep 0.05; done
}
# Only in the background: it becomes the program, so that $! is the program's own pid.
wayland_env() { # runtime-dir socket command... : runs command as a Wayland client there
  local dir=$1 socket=$2
  shift 2
  exec env -u DISPLAY XDG_RUNTIME_DIR="$dir" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@"
}
first_frame() { # runtime-dir socket program → milliseconds from exec to its first frame
  local fifo=$1/protocol.fifo line attached=0 t0 t1= pid
  rm -f "$fifo"
  mkfifo "$fifo"
  t0=$EPOCHREALTIME
  wayland_env "$1" "$2" WAYLAND_DEBUG=client "$3" 2>"$fifo" >/dev/null &
  pid=$!
  exec 3<"$fifo"
  # Objects are wl_surface@3 in Debian 12's log, wl_surface#3 in 13's. A window that
  # never draws ends the wait after 30 s.
  while IFS= read -r -t 30 line <&3; do
    case $line in
      *" -> wl_surface"[@#]*".attach(wl_buffer"[@#]*) attached=1 ;;
      *" -> wl_surface"[@#]*".commit()"*) [ $attached = 1 ] && { t1=$EPOCHREALTIME; break; } ;;
    esac
  done
  cat <&3 >/dev/null &
  local drain=$!
  exec 3<&-
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  wait $drain 2>/dev/null || true
  [ -n "$t1" ] || { echo "bench: $3 committed no frame on weston" >&2; return 1; }
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f\n", (b - a) * 1000 }'
}
wayland_idle() { # runtime-dir socket program → "cpu% wakeups/s"
  wayland_env "$1" "$2" "$3" >/dev/null 2>&1 &
  local pid=$!
  sleep 12 # past the caret's idle limit
  local c0 c1 w0 w1
  c0=$(cpu_ns $pid); w0=$(switches $pid)
  sleep "$idle_seconds"
  c1=$(cpu_ns $pid); w1=$(switches $pid)
  kill $pid; wait $pid 2>/dev/null || true
  awk -v c0="$c0" -v c1="$c1" -v s="$idle_seconds" -v w0="$w0" -v w1="$w1" \
    'BEGIN { printf "%.3f %.2f\n", (c1 - c0) / (s * 1e9) * 100, (w1 - w0) / s }'
}
wayland_bench() {
  local w1dir w2dir wp1 wp2
  w1dir=$(mktemp -d); w2dir=$(mktemp -d)
  wp1=$(start_weston "$w1dir" bench-1); wp2=$(start_weston "$w2dir" bench-2)
  first_frame "$w1dir" bench-1 "$tallbrio" >/dev/null
  first_frame "$w1dir" bench-1 "$floor" >/dev/null
  : >"$build/bench/wayland-tallbrio.runs"; : >"$build/bench/wayland-floor.runs"
  for _ in $(seq "$wayland_runs"); do
    first_frame "$w1dir" bench-1 "$tallbrio" >>"$build/bench/wayland-tallbrio.runs"
    first_frame "$w1dir" bench-1 "$floor" >>"$build/bench/wayland-floor.runs"
  done
  local i1 i2
  wayland_idle "$w1dir" bench-1 "$tallbrio" >"$build/bench/wayland-tallbrio.idle" &
  i1=$!
  wayland_idle "$w2dir" bench-2 "$floor" >"$build/bench/wayland-floor.idle" &
  i2=$!
  wait $i1 $i2
  kill "$wp1" "$wp2" 2>/dev/null || true
  wait "$wp1" "$wp2" 2>/dev/null || true
  rm -rf "$w1dir" "$w2dir"
  local wm wmin wmax fm fmin fmax wcpu wwake fcpu fwake
  read -r wm wmin wmax <<<"$(summary "$build/bench/wayland-tallbrio.runs" 1)"
  read -r fm fmin fmax <<<"$(summary "$build/bench/wayland-floor.runs" 1)"
  read -r wcpu wwake <"$build/bench/wayland-tallbrio.idle"
  read -r fcpu fwake <"$build/bench/wayland-floor.idle"
  printf '\n%-44s %14s %14s %8s\n' "On Wayland (headless weston)" "Tallbrio" "Qt floor" "ratio"
  printf '%-44s %14s %14s %8.2f\n' "exec to first committed frame, median (ms)" "$wm" "$fm" "$(awk "BEGIN{print $wm/$fm}")"
  printf '%-44s %14s %14s\n' "  min / max (ms), $wayland_runs runs" "$wmin / $wmax" "$fmin / $fmax"
  printf '%-44s %14s %14s\n' "CPU over ${idle_seconds} s idle (% of one core)" "$wcpu" "$fcpu"
  printf '%-44s %14s %14s\n' "wake-ups per second over the idle spell" "$wwake" "$fwake"
}
if command -v weston >/dev/null 2>&1; then
  wayland_bench
fi

# Tallbrio.exe under Wine beside a bare Win32 window of the same controls, when the Windows
# build is there (make bench builds it): the same timer, with one Wine server kept running
# for all runs, so that its own start is not counted.
windows=${WINDOWS_BUILD:-$build/../windows}
if [ -x "$windows/win32/Tallbrio.exe" ] && command -v wine >/dev/null 2>&1; then
  export WINEPREFIX=$windows/wine-prefix WINEDEBUG=-all
  unset TMPDIR # as in tests/support/wine-run: Debian 13's Wine crashes with it in a chroot
  "$(dirname "$0")/../tests/support/wine-run" wineboot >/dev/null 2>&1 || true # makes the prefix
  wineserver -w
  wineserver -p 600
  wine_runs=${WINE_RUNS:-10}
  : >"$build/bench/wine-tallbrio.runs"; : >"$build/bench/wine-floor.runs"
  DISPLAY=:$d1 "$build/bench/map_timer" 1 wine "$windows/win32/Tallbrio.exe" >/dev/null
  for _ in $(seq "$wine_runs"); do
    DISPLAY=:$d1 "$build/bench/map_timer" 1 wine "$windows/win32/Tallbrio.exe" >>"$build/bench/wine-tallbrio.runs"
    DISPLAY=:$d1 "$build/bench/map_timer" 1 wine "$windows/bench/win32_floor_window.exe" >>"$build/bench/wine-floor.runs"
  done
  # Idle under Wine, one program after the other: the two would share the Wine server's one
  # desktop, where only one window has the focus and so a caret. First with the caret in the
  # first field, then with the focus on the "Beregn" button, where no caret blinks; the
  # difference is the caret's part. Wine's caret blinks for ever (Windows 10 and later stop
  # it after their caret timeout), in the floor window as much as in Tallbrio.exe.
  # Both windows open at the same place with the same frame and layout, so the driver's
  # screen points for Tallbrio's Edit1 and Button5 hit the floor window's field and button.
  DISPLAY=:$d1 wine "$windows/win32/Tallbrio.exe" & probe=$!
  DISPLAY=:$d1 wait_for_windows '^Tallbrio$' 1 # asked before it is there, the driver finds no field
  field=$(DISPLAY=:$d1 wine "$windows/tests/win32/driver.exe" center 104 | tr -d '\r')
  button=$(DISPLAY=:$d1 wine "$windows/tests/win32/driver.exe" center 110 | tr -d '\r')
  kill $probe; wait $probe 2>/dev/null || true
  wine_idle() { # display exe window-name x y → wake-ups per second of the program
    DISPLAY=:$1 wine "$2" & local pid=$!
    local w0 w1
    DISPLAY=:$1 wait_for_windows "^$3\$" 1
    DISPLAY=:$1 xdotool mousemove "$4" "$5" click 1
    DISPLAY=:$1 xdotool mousemove 1000 700
    sleep 3
    w0=$(switches $pid)
    sleep "$idle_seconds"
    w1=$(switches $pid)
    kill $pid; wait $pid 2>/dev/null || true
    awk -v w0="$w0" -v w1="$w1" -v s="$idle_seconds" 'BEGIN { printf "%.2f\n", (w1 - w0) / s }'
  }
  for focus in "field $field" "button $button"; do
    read -r name x y <<<"$focus"
    wine_idle "$d1" "$windows/win32/Tallbrio.exe" Tallbrio "$x" "$y" >"$build/bench/wine-tallbrio.$name"
    wine_idle "$d1" "$windows/bench/win32_floor_window.exe" Floor "$x" "$y" >"$build/bench/wine-floor.$name"
  done
  # A click with 100,000 digits in Edit1 beside the same click with Edit1 empty.
  DISPLAY=:$d1 wine "$windows/bench/win32_long_field.exe" "${LONG_FIELD_RUNS:-5}" | tr -d '\r' \
    >"$build/bench/wine-long-field"
  wineserver -k || true
  read -r wtf <"$build/bench/wine-tallbrio.field"; read -r wtb <"$build/bench/wine-tallbrio.button"
  read -r wff <"$build/bench/wine-floor.field"; read -r wfb <"$build/bench/wine-floor.button"
  read -r wm wmin wmax <<<"$(summary "$build/bench/wine-tallbrio.runs" 2)"
  read -r fwm fwmin fwmax <<<"$(summary "$build/bench/wine-floor.runs" 2)"
  read -r wrss _ _ <<<"$(summary "$build/bench/wine-tallbrio.runs" 3)"
  read -r fwrss _ _ <<<"$(summary "$build/bench/wine-floor.runs" 3)"
  printf '\n%-44s %14s %14s %8s\n' "Under Wine" "Tallbrio.exe" "Win32 floor" "ratio"
  printf '%-44s %14s %14s %8.2f\n' "exec to first painted window, median (ms)" "$wm" "$fwm" "$(awk "BEGIN{print $wm/$fwm}")"
  printf '%-44s %14s %14s\n' "  min / max (ms), $wine_runs runs" "$wmin / $wmax" "$fwmin / $fwmax"
  printf '%-44s %14s %14s %8.2f\n' "resident memory 1 s after (KiB, median)" "$wrss" "$fwrss" "$(awk "BEGIN{print $wrss/$fwrss}")"
  printf '%-44s %14s %14s %8.2f\n' "idle wake-ups/s, caret in a field" "$wtf" "$wff" "$(awk "BEGIN{print $wtf/$wff}")"
  printf '%-44s %14s %14s %8.2f\n' "idle wake-ups/s, focus on a button" "$wtb" "$wfb" "$(awk "BEGIN{print $wtb/$wfb}")"
  printf '%-44s %14s %14s\n' "  of which the caret" "$(awk "BEGIN{printf \"%.2f\", $wtf-$wtb}")" "$(awk "BEGIN{printf \"%.2f\", $wff-$wfb}")"
  printf '%-44s %14s %14s\n' "size of the .exe (bytes)" "$(stat -c %s "$windows/win32/Tallbrio.exe")" "$(stat -c %s "$windows/bench/win32_floor_window.exe")"
  printf '\nTallbrio.exe under Wine, a long number in Edit1\n'
  cat "$build/bench/wine-long-field"
fi
echo
echo "The window with megabytes in a field (offscreen):"
"$build/bench/long_text"
echo
# Benchmark 1.8 (Debian 13) wants the time with its unit and warns at each benchmark without
# one; 1.7 (Debian 12) takes only the bare number.
min_time=0.2s
"$build/bench/core_bench" --benchmark_min_time=$min_time --benchmark_list_tests >/dev/null 2>&1 ||
  min_time=0.2
"$build/bench/core_bench" --benchmark_min_time=$min_time
