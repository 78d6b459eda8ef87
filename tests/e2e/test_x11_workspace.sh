#!/usr/bin/env bash
# The X11 layer on a real X server with a window manager: switching windows
# names the right application, identifier and title; a title change is seen
# without an activation; of Tidewatch's own windows the main window counts as
# the front application and a utility panel does not; closing every window
# leaves none in front; idle time grows without input and starts again at the
# next input; a title in COMPOUND_TEXT reads as the text it holds.
set -uo pipefail
BUILD=$(realpath "$2")
probe="$BUILD/tests/x11probe"
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
run_inside_desktop 90 "$0" "$@"

trap remove_desktop EXIT
make_work
tmp=$WORK
# A home of its own: no desktop entries of the user's, the system's only.
private_home
export LANG=C LC_ALL=C

on_fail() { for log in "$tmp"/*.log; do echo "--- $log"; cat "$log"; done; }

window_of() { xdotool search --name "^$1\$" | head -n1; }

start_openbox --sm-disable

spawn xterm -title "Term One" -e sleep 300
term_pid=$LAST_PID
spawn xcalc -title "Calc Two"
calc_pid=$LAST_PID
wait_until 10 window_of "Term One" || fail "no xterm window"
wait_until 10 window_of "Calc Two" || fail "no xcalc window"
term=$(window_of "Term One")
calc=$(window_of "Calc Two")

is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
xdotool windowactivate --sync "$term"
wait_until 10 is_active "$term" || fail "xterm did not come to the front"

# What the X server itself made active, and when by its clock.
"$probe" active-spy >"$tmp/active.log" 2>&1 &
PIDS+=($!)
wait_until 10 grep -q '^READY$' "$tmp/active.log" || fail "the active window's spy did not start"
"$probe" watch 900 >"$tmp/watch.log" 2>&1 &
PIDS+=($!)
wait_until 10 grep -q $'^FRONT\tXTerm' "$tmp/watch.log" || fail "the probe did not start with xterm in front"

expect_line() { # pattern, log, count
    wait_until 10 sh -c "[ \$(grep -cE '$1' '$2') -ge ${3:-1} ]" || fail "expected ${3:-1} line(s) matching '$1' in $2"
}

# Switching between applications: one activation each, with name, identifier and title.
xdotool windowactivate --sync "$calc"
expect_line $'^ACTIVATED\tXCalc\txcalc\t[0-9]+\tCalc Two$' "$tmp/watch.log"
xdotool windowactivate --sync "$term"
expect_line $'^ACTIVATED\tXTerm\tdebian-xterm\t'"$term_pid"$'\tTerm One$' "$tmp/watch.log"
xdotool windowactivate --sync "$calc"
expect_line $'^ACTIVATED\tXCalc' "$tmp/watch.log" 2
xdotool windowactivate --sync "$term"
expect_line $'^ACTIVATED\tXTerm' "$tmp/watch.log" 2

# A new title in the same window is read at once and is no activation.
xdotool set_window --name "Term Renamed" "$term"
wait_until 10 sh -c "\"$probe\" front | grep -q 'Term Renamed\$'" || fail "the new title was not seen"
sleep 0.5
[ "$(grep -c '^ACTIVATED' "$tmp/watch.log")" -eq 4 ] || fail "a title change counted as an activation"
# A switch may leave no window active for a while: how long is the window
# manager's pace. Only a stretch of 250 ms by the X server's clock may show
# as no application in front (a stretch whose window could not be read
# counts as one with none).
long_stretches_without() {
  awk '$1 ~ /^[0-9]+$/ { if (n && (v == "0" || v == "?") && $1 - t >= 250) long++; t = $1; v = $2; n++ }
       END { print long + 0 }' "$tmp/active.log"
}
nones=$(grep -c '^NONE' "$tmp/watch.log")
long=$(long_stretches_without)
[ "$nones" -le "$long" ] \
  || fail "a switch left no application in front ($nones times) though the X server had none active for 250 ms only $long times: $(tr '\n' ' ' <"$tmp/active.log")"
[ "$long" -eq 0 ] || log "the window manager left no window active for 250 ms or more $long times"

# Of Tidewatch's own windows a main window (the dashboard) counts like any
# program's; a utility panel (a floating question) does not, even when the
# window manager makes it the active window.
QT_QPA_PLATFORM=xcb "$probe" own-window 600 >"$tmp/own.log" 2>&1 &
own_pid=$!
PIDS+=($own_pid)
wait_until 10 window_of tidewatch-probe-window || fail "no window of our own"
wait_until 10 window_of tidewatch-probe-panel || fail "no panel of our own"
own=$(window_of tidewatch-probe-window)
panel=$(window_of tidewatch-probe-panel)
own_front() { grep -cE $'^(FRONT|ACTIVATED)\tx11probe\tx11probe\t'"$own_pid" "$tmp/own.log"; }
# The window manager may have focused the new windows; start from the terminal.
xdotool windowactivate --sync "$term"
wait_until 10 is_active "$term" || fail "xterm did not come back to the front"
expect_line $'^(FRONT|ACTIVATED)\tXTerm\tdebian-xterm' "$tmp/own.log"
sleep 0.5
before=$(own_front)
xdotool windowactivate --sync "$panel"
wait_until 10 is_active "$panel" || fail "our panel did not become the active window"
expect_line $'^ACTIVATED\tx11probe\tx11probe\t'"$own_pid" "$tmp/watch.log"
sleep 0.5
[ "$(own_front)" -eq "$before" ] || fail "our own utility panel counted as the front application"
tail -n1 "$tmp/own.log" | grep -q $'\tXTerm\t' || fail "the terminal did not stay in front behind our panel"
xdotool windowactivate --sync "$own"
wait_until 10 is_active "$own" || fail "our window did not come to the front"
expect_line $'^ACTIVATED\tx11probe\tx11probe\t'"$own_pid"$'\ttidewatch-probe-window$' "$tmp/own.log"
# Whether the window manager focused our window when it appeared decides how
# many terminal activations came before: count from here, once the watcher
# has caught up with our window in front.
watcher_sees_ours() { tail -n1 "$tmp/watch.log" | grep -q $'\tx11probe\t'; }
wait_until 10 watcher_sees_ours || fail "the watcher did not see our window in front"
terms=$(grep -c $'^ACTIVATED\tXTerm' "$tmp/watch.log")
kill "$own_pid"
expect_line $'^ACTIVATED\tXTerm' "$tmp/watch.log" $((terms + 1))

# "No active window" for a moment, as window managers report between two
# windows, changes nothing; only a lasting one leaves no application in front.
activations=$(grep -c '^ACTIVATED' "$tmp/watch.log")
# The moment is what the X server saw between the two writes: on a busy
# machine the probe may take longer than the program's 250 ms over it, and
# then it rightly counts.
mapfile -t moment < <("$probe" set-active 0 100 "$term")
if [ $(( moment[1] - moment[0] )) -lt 250 ]; then
  sleep 0.6
  grep -q '^NONE' "$tmp/watch.log" && fail "a moment without an active window counted"
  [ "$(grep -c '^ACTIVATED' "$tmp/watch.log")" -eq "$activations" ] || fail "the same window again counted as an activation"
else
  log "no window was active for $(( moment[1] - moment[0] )) ms by the X server's clock, too long for a moment"
  expect_line $'^ACTIVATED\tXTerm' "$tmp/watch.log" $((terms + 1))
  terms=$((terms + 1))
fi
"$probe" set-active 0
expect_line '^NONE$' "$tmp/watch.log"
"$probe" set-active "$term"
expect_line $'^ACTIVATED\tXTerm' "$tmp/watch.log" $((terms + 2))

# Idle time grows without input and starts again at the next input. The
# probe reads it between two readings of the X server's clock, and the input
# lies between two more, taken just before and just after it: so what the idle
# time must be is known from the server's own clock, whenever this script or
# the probe gets to run on a busy machine.
input() { # XDOTOOL ARGUMENTS...
  input_from=$("$probe" time) || fail "no time from the X server"
  xdotool "$@"
  input_to=$("$probe" time) || fail "no time from the X server"
}
# True once the server's clock is MS past the input.
input_ago() { [ $(( $("$probe" time) - input_to )) -ge "$1" ]; }
# The idle time, read now, matches the input's time.
idle_matches_input() {
  local before idle after
  read -r before idle after <<<"$("$probe" idle)"
  awk -v b="$before" -v s="$idle" -v e="$after" -v i0="$input_from" -v i1="$input_to" \
    'BEGIN { ms = s * 1000; exit !(ms >= b - i1 - 1 && ms <= e - i0 + 1) }' \
    || fail "idle time $idle s, read between the X server's $before and $after ms, after an input between its $input_from and $input_to ms"
  IDLE=$idle
}
input mousemove 100 100
for move in "mousemove 300 200" "key shift+a"; do
  wait_until 10 input_ago 1500 || fail "the X server's clock did not move on"
  idle_matches_input
  grown=$IDLE
  # shellcheck disable=SC2086
  input $move
  idle_matches_input
  log "idle time $grown s by 1.5 s after an input, then $IDLE s after '$move'"
done

# With every window closed, no application is in front (once the short
# "none" of a switch has passed).
kill "$term_pid" "$calc_pid" 2>/dev/null
expect_line '^NONE$' "$tmp/watch.log" 2

# An older client's title outside Latin-1: xterm under a UTF-8 locale writes
# WM_NAME as COMPOUND_TEXT (an em dash as a UTF-8 segment, Cyrillic in
# ISO 8859-5, CJK in JIS X 0208 and KS C 5601) and no _NET_WM_NAME. It reads
# the same whatever the reader's locale.
title='Quarterly planning — Board meeting · Отчёт · 会議 · 회의'
spawn env LC_ALL=C.UTF-8 xterm -T "$title" -e sleep 300
ct_pid=$LAST_PID
ct_window() { xdotool search --pid "$ct_pid" 2>/dev/null | head -n1; }
wait_until 10 ct_window || fail "no window for the xterm titled in COMPOUND_TEXT"
ct=$(ct_window)
xprop -id "$ct" WM_NAME | grep -q '^WM_NAME(COMPOUND_TEXT)' || fail "xterm did not write its title as COMPOUND_TEXT"
xprop -id "$ct" _NET_WM_NAME | grep -q 'not found' || fail "xterm wrote _NET_WM_NAME too"
xdotool windowactivate --sync "$ct"
wait_until 10 is_active "$ct" || fail "the xterm titled in COMPOUND_TEXT did not come to the front"
for locale in C C.UTF-8; do
    LC_ALL=$locale "$probe" front >"$tmp/front-$locale.log" 2>&1
    grep -qF "$(printf 'XTerm\tdebian-xterm\t%s\t%s' "$ct_pid" "$title")" "$tmp/front-$locale.log" \
        || fail "the COMPOUND_TEXT title read under LC_ALL=$locale: $(cat "$tmp/front-$locale.log")"
done

echo "ok: $(grep -c '^ACTIVATED' "$tmp/watch.log") activations, idle time follows input, COMPOUND_TEXT titles"
