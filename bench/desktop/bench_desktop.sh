#!/usr/bin/env bash
# What Tidewatch costs a desktop it runs on all day: its CPU time per hour on
# a private X server (Xvfb, openbox, trayer), against a minimal client that
# polls the same X properties every 4 s (build/bench/bench_desktop_floor),
# both running in the same session so the machine's load touches both alike.
#   idle       nothing happens; a terminal is in front
#   switching  the window in front changes every 3 to 5 s (three terminals)
#   focus      a focus phase runs with the dashboard's Focus tab on screen
# Then the dashboard's memory: resident size before it opens, after a walk of
# its tabs, and after it is closed.
# Tidewatch starts on the benchmarks' generated year of use.
#   usage: bench_desktop.sh TIDEWATCH BUILD_DIR [SECONDS_PER_SCENARIO (default 180)]
set -uo pipefail
TIDEWATCH=$(realpath "$1")
BUILD=$(realpath "$2")
SPAN=${3:-180}
SCENARIO=bench
# shellcheck source=../../tests/e2e/desktop.sh
source "$(dirname "$0")/../../tests/e2e/desktop.sh"
run_inside_desktop $((SPAN * 3 + 600)) "$0" "$@"

FLOOR="$BUILD/bench/bench_desktop_floor"
[ -x "$FLOOR" ] || { echo "build bench_desktop_floor first"; exit 1; }
trap remove_desktop EXIT
start_desktop
private_home
export LC_ALL=C.UTF-8
TICKS=$(getconf CLK_TCK)

# CPU seconds (user + system) a process has used so far, its ended threads
# included; counted in clock ticks (10 ms).
cpu() { awk -v t="$TICKS" '{ printf "%.3f", ($14 + $15) / t }' "/proc/$1/stat"; }
# The same, to the nanosecond, for a program of one thread (the floor uses a
# few ticks in a scenario).
cpu_ns() { awk '{ printf "%.6f", $1 / 1e9 }' "/proc/$1/schedstat"; }
rss_mb() { awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
# The resident size's parts: the heap and other private memory, mapped files
# (the libraries' code and fonts, shared with other programs), shared memory.
rss_parts() { awk '/RssAnon|RssFile|RssShmem/ { printf "%s %.1f ", $1, $2 / 1024 }' "/proc/$1/status"; }

if [ -x "$BUILD/tests/yeardb" ]; then
  mkdir -p "$(dirname "$DB")"
  log "a year of use: $("$BUILD/tests/yeardb" "$DB") records"
fi
# Three terminals that pass for programs of three categories (the rule tables
# know them by their desktop entries), so each switch changes the tray icon.
terms=()
mkdir -p "$HOME/.local/share/applications"
for app in code slack spotify; do
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=xterm\nStartupWMClass=%s\n' "$app" "$app" \
    >"$HOME/.local/share/applications/$app.desktop"
  terms+=("$(open_client "$app" "$app" xterm -class "$app" -T "$app" -e sleep 100000)")
done
activate "${terms[0]}"
start_tidewatch
spawn "$FLOOR"
FLOOR_PID=$LAST_PID
# Start-up (the first reads, the tray) settles before anything is measured.
sleep 20

RESULTS=()
# measure NAME ACTION...: runs ACTION in the background for SPAN seconds and
# records both programs' CPU over that time.
measure() {
  local name=$1; shift
  local tw0 fl0 t0 tw1 fl1 t1
  tw0=$(cpu "$TW_PID"); fl0=$(cpu_ns "$FLOOR_PID"); t0=$(date +%s.%N)
  "$@" &
  local action=$!
  sleep "$SPAN"
  kill "$action" 2>/dev/null; wait "$action" 2>/dev/null
  tw1=$(cpu "$TW_PID"); fl1=$(cpu_ns "$FLOOR_PID"); t1=$(date +%s.%N)
  RESULTS+=("$(awk -v n="$name" -v a="$tw0" -v b="$tw1" -v c="$fl0" -v d="$fl1" -v s="$t0" -v e="$t1" 'BEGIN {
    h = (e - s) / 3600; tw = (b - a) / h; fl = (d - c) / h
    printf "%-10s %8.1f %8.2f %8s", n, tw, fl, (fl > 0 ? sprintf("%.1fx", tw / fl) : "-") }')")
  log "${RESULTS[-1]}"
}
nothing() { sleep 100000; }
switching() {
  local i=0
  while true; do
    i=$(( (i + 1) % ${#terms[@]} ))
    xdotool windowactivate "${terms[$i]}" 2>/dev/null
    # A user who switches is at the keyboard: without input the program
    # rightly counts the time as away and leaves the window in front alone.
    xdotool mousemove_relative -- $(( RANDOM % 2 ? 1 : -1 )) 0
    sleep "$(( 3 + RANDOM % 3 )).$(( RANDOM % 10 ))"
  done
}

measure idle nothing
measure switching switching

# The dashboard opens when the program is started a second time.
before_open=$(rss_mb "$TW_PID"); before_parts=$(rss_parts "$TW_PID")
"$TIDEWATCH" >/dev/null 2>&1
wait_until 20 tidewatch_window_of_width 1100 || fail "the dashboard did not open"
dashboard=$(tidewatch_window_of_width 1100)
xdotool windowactivate "$dashboard"; sleep 2
# The tab list has the keys: the second row is Focus; the space bar starts a phase.
for tab in 2 3 4 5 1; do
  xdotool key --window "$dashboard" "$([ "$tab" = 1 ] && echo Home || echo Down)"; sleep 3
done
xdotool key --window "$dashboard" Down; sleep 2
xdotool key --window "$dashboard" space; sleep 2
screenshot bench-desktop-focus.png
measure focus nothing
open_rss=$(rss_mb "$TW_PID"); open_parts=$(rss_parts "$TW_PID")
xdotool key --window "$dashboard" space
xdotool key --window "$dashboard" alt+F4
dashboard_gone() { ! tidewatch_window_of_width 1100 >/dev/null; }
wait_until 20 dashboard_gone || log "the dashboard stayed open"
sleep 10
after_close=$(rss_mb "$TW_PID"); after_parts=$(rss_parts "$TW_PID")

echo
echo "CPU seconds per hour ($SPAN s a scenario, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-10s %8s %8s %8s\n' scenario tidewatch floor ratio
printf '%s\n' "${RESULTS[@]}"
echo "resident MB: before the dashboard $before_open, open (after a walk of the tabs and the focus phase) $open_rss, after closing $after_close"
echo "  before: $before_parts"
echo "  open:   $open_parts"
echo "  closed: $after_parts"
