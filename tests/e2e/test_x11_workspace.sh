#!/usr/bin/env bash
# The X11 layer on a real X server with a window manager: switching windows
# names the right application, identifier and title; a title change is seen
# without an activation; Tidewatch's own windows never count as the front
# application; closing every window leaves none in front; idle time grows
# without input and starts again at the next input.
set -uo pipefail
build=$2
probe="$build/tests/x11probe"

# Run the rest under a private X server.
if [ -z "${TW_X11_INNER:-}" ]; then
    TW_X11_INNER=1 exec timeout 90 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$@"
fi

tmp=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
# A home of its own: no desktop entries of the user's, the system's only.
export HOME="$tmp" XDG_DATA_HOME="$tmp/share" LANG=C LC_ALL=C

fail() {
    echo "FAIL: $*"
    for log in "$tmp"/*.log; do echo "--- $log"; cat "$log"; done
    exit 1
}

# Waits up to 10 s for a command to succeed.
await() {
    local i
    for i in $(seq 100); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

window_of() { xdotool search --name "^$1\$" | head -n1; }

openbox --sm-disable >"$tmp/openbox.out" 2>&1 &
pids+=($!)
await xprop -root _NET_SUPPORTING_WM_CHECK || fail "openbox did not start"
await sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

xterm -title "Term One" -e sleep 300 2>/dev/null &
pids+=($!)
term_pid=$!
xcalc -title "Calc Two" 2>/dev/null &
pids+=($!)
calc_pid=$!
await window_of "Term One" || fail "no xterm window"
await window_of "Calc Two" || fail "no xcalc window"
term=$(window_of "Term One")
calc=$(window_of "Calc Two")

is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
xdotool windowactivate --sync "$term"
await is_active "$term" || fail "xterm did not come to the front"

"$probe" watch 60 >"$tmp/watch.log" 2>&1 &
pids+=($!)
await grep -q $'^FRONT\tXTerm' "$tmp/watch.log" || fail "the probe did not start with xterm in front"

expect_line() { # pattern, log, count
    await sh -c "[ \$(grep -cE '$1' '$2') -ge ${3:-1} ]" || fail "expected ${3:-1} line(s) matching '$1' in $2"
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
await sh -c "\"$probe\" front | grep -q 'Term Renamed\$'" || fail "the new title was not seen"
sleep 0.5
[ "$(grep -c '^ACTIVATED' "$tmp/watch.log")" -eq 4 ] || fail "a title change counted as an activation"
grep -q '^NONE' "$tmp/watch.log" && fail "a switch left no application in front"

# Tidewatch's own window in front leaves the user's application in front.
QT_QPA_PLATFORM=xcb "$probe" own-window 30 >"$tmp/own.log" 2>&1 &
own_pid=$!
pids+=($own_pid)
await window_of tidewatch-probe-window || fail "no window of our own"
own=$(window_of tidewatch-probe-window)
xdotool windowactivate --sync "$own"
await is_active "$own" || fail "our window did not come to the front"
expect_line $'^ACTIVATED\tx11probe\tx11probe\t'"$own_pid" "$tmp/watch.log"
sleep 0.5
grep -q x11probe "$tmp/own.log" && fail "our own window counted as the front application"
expect_line $'^FRONT\tXTerm\tdebian-xterm' "$tmp/own.log"
kill "$own_pid"
expect_line $'^ACTIVATED\tXTerm' "$tmp/watch.log" 3

# "No active window" for a moment, as window managers report between two
# windows, changes nothing; only a lasting one leaves no application in front.
activations=$(grep -c '^ACTIVATED' "$tmp/watch.log")
"$probe" set-active 0 100 "$term"
sleep 0.6
grep -q '^NONE' "$tmp/watch.log" && fail "a moment without an active window counted"
[ "$(grep -c '^ACTIVATED' "$tmp/watch.log")" -eq "$activations" ] || fail "the same window again counted as an activation"
"$probe" set-active 0
expect_line '^NONE$' "$tmp/watch.log"
"$probe" set-active "$term"
expect_line $'^ACTIVATED\tXTerm' "$tmp/watch.log" 4

# Idle time grows without input and starts again at the next input.
xdotool mousemove 100 100
sleep 1.5
idle=$("$probe" idle)
awk -v s="$idle" 'BEGIN { exit !(s >= 1.2 && s < 30) }' || fail "idle time $idle after 1.5 s without input"
xdotool mousemove 300 200
idle=$("$probe" idle)
awk -v s="$idle" 'BEGIN { exit !(s < 1.0) }' || fail "idle time $idle right after moving the pointer"
sleep 1.2
xdotool key shift+a
idle=$("$probe" idle)
awk -v s="$idle" 'BEGIN { exit !(s < 1.0) }' || fail "idle time $idle right after a key press"

# With every window closed, no application is in front (once the short
# "none" of a switch has passed).
kill "$term_pid" "$calc_pid" 2>/dev/null
expect_line '^NONE$' "$tmp/watch.log" 2

echo "ok: $(grep -c '^ACTIVATED' "$tmp/watch.log") activations, idle time follows input"
