#!/usr/bin/env bash
# Tidewatch on a real X server with a private session bus:
#  - with no tray it opens its dashboard and says so in a desktop notification;
#  - with a tray (trayer) its icon is embedded there, the tooltip, popover and
#    menu show on hover and clicks, and it tracks the window in front into its
#    database;
#  - a second start hands over to the first (the dashboard opens) and exits;
#  - the open popover leaves the window in front; the dashboard in front is
#    tracked as Tidewatch, like any program no table knows.
# Screen grabs go to <build>/screenshots/e2e-tray-*.png for a person to look at.
set -uo pipefail
tidewatch=$1
BUILD=$(realpath "$2")
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
run_inside_desktop 90 --dbus "$0" "$@"
# shellcheck source=a11y.sh
source "$(dirname "$0")/a11y.sh"

e2etool=$E2ETOOL
shots=$BUILD/screenshots
trap remove_desktop EXIT
make_work
tmp=$WORK
private_home
mkdir -p "$shots"
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
db=$DB

on_fail() {
    "$e2etool" screenshot "$shots/e2e-tray-failure.png" 2>/dev/null
    echo "--- tidewatch stderr"; cat "$tmp"/tidewatch*.err 2>/dev/null
}
# A top-level Tidewatch window of that size is mapped.
shown() {
    xwininfo -root -tree | awk -v size="$1" '/\("tidewatch" "Tidewatch"\)/ && index($0, " " size "+") {print $1}' |
        while read -r w; do xwininfo -id "$w" | grep -q IsViewable && echo "$w"; done | grep -q .
}
dashboard_shown() { shown 1100x740; }
# The popover is 320 wide; its height follows what it shows.
popover_shown() {
    xwininfo -root -tree | awk '/\("tidewatch" "Tidewatch"\)/ && / 320x[0-9]+\+/ {print $1}' |
        while read -r w; do xwininfo -id "$w" | grep -q IsViewable && echo "$w"; done | grep -q .
}
notified() { grep -qF "$1" "$NOTES"; }

start_notifications
start_openbox
start_accessibility_bus

# 1. No tray: the dashboard opens and a notification says why.
"$tidewatch" >"$tmp/tidewatch1.out" 2>"$tmp/tidewatch1.err" & first=$!
wait_until 15 dashboard_shown || fail "the dashboard did not open without a tray"
wait_until 10 notified "Tidewatch|Tidewatch is running|" || fail "no notification without a tray"
"$e2etool" screenshot "$shots/e2e-tray-no-tray.png"
kill "$first"; wait "$first" 2>/dev/null
echo "ok: without a tray the dashboard opens and a notification says so"

# 2. With a tray the icon is embedded and nothing else opens.
start_trayer
# This one runs on a wall clock the script can move forward (see clockshift.c).
cc -shared -fPIC -o "$tmp/clockshift.so" "$(dirname "$0")/clockshift.c" -ldl || fail "cannot build the clock shim"
echo 0 >"$tmp/shift"
TIDEWATCH_CLOCK_SHIFT_FILE=$tmp/shift LD_PRELOAD=$tmp/clockshift.so \
    "$tidewatch" >"$tmp/tidewatch2.out" 2>"$tmp/tidewatch2.err" & second=$!
PIDS+=("$second")
TW_PID=$second
wait_until 15 sh -c "xwininfo -root -tree | awk '/\"panel\": \\(\"panel\" \"trayer\"\\)/{p=1} p && /\"tidewatch\" \"Tidewatch\"/{f=1} END{exit !f}'" \
    || fail "the icon was not embedded in the tray"
icon=$(icon_window)
[ -n "$icon" ] || fail "cannot find the icon window"
eval "$(xwininfo -id "$icon" | awk '/Absolute upper-left X/ {print "ix=" $4} /Absolute upper-left Y/ {print "iy=" $4}
    /Width:/ {print "iw=" $2} /Height:/ {print "ih=" $2}')"
dashboard_shown && fail "a window opened at start although the tray is there"
echo "ok: icon embedded in the tray at ${ix},${iy} (${iw}x${ih})"

# Tracking: a new window in front becomes a record.
spawn xterm -T Work
work=$(timeout 20 xdotool search --sync --name '^Work$' | head -n1)
[ -n "$work" ] || fail "the xterm did not appear"
xdotool windowactivate "$work" 2>/dev/null
wait_until 30 sh -c "sqlite3 '$db' \"select 1 from activities where app_name like '%XTerm%'\" | grep -q 1" \
    || fail "the xterm in front was not tracked into $db: $(sqlite3 "$db" "select id, app_name, bundle_id, category_id from activities" 2>&1)"
echo "ok: tracked: $(sqlite3 "$db" "select app_name || ' in category ' || category_id from activities order by id desc limit 1")"

# Tooltip, popover and menu, grabbed for a person to look at.
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2))
sleep 1.5
"$e2etool" screenshot "$shots/e2e-tray-tooltip.png"
xdotool click 1
wait_until 5 popover_shown \
    || fail "a left click did not open the popover: $(xwininfo -root -tree | grep -i tidewatch)"
"$e2etool" screenshot "$shots/e2e-tray-popover.png"
# The popover only serves the window in front: over a sampling interval with
# it open, the terminal stays the application in front (the dashboard of the
# first start, above, was in front too and left its own records).
newest_app() { sqlite3 "$db" "select ifnull(bundle_id, '-') from activities order by id desc limit 1"; }
[ "$(newest_app)" = tidewatch ] && fail "Tidewatch was in front before the popover opened"
sleep 4.5
popover_shown || fail "the popover closed by itself"
[ "$(newest_app)" = tidewatch ] && fail "the open popover counted as the application in front"
echo "ok: the open popover left the terminal in front"

# A focus phase started from the popover's play button and run to its end
# (the clock jumps 25 minutes) posts its notification. The button is found on
# the accessibility bus: its place moves with what the popover shows (a banner
# of records to review, a scroll bar).
popover=$(xwininfo -root -tree | awk '/\("tidewatch" "Tidewatch"\)/ && / 320x[0-9]+\+/ {print $1}' |
    while read -r w; do xwininfo -id "$w" | grep -q IsViewable && echo "$w"; done | head -n1)
AREA=$(geometry "$popover") click "push button" "^Start\$"
AREA=$(geometry "$popover") wait_until 20 control "push button" "^Pause\$" \
    || fail "the popover's play button started no focus phase"
"$e2etool" screenshot "$shots/e2e-tray-focus-running.png"
# The clock jumps 25 minutes at a time until the phase has ended.
jumps=0
phase_ended() {
    jumps=$((jumps + 1))
    echo $((jumps * 1501)) >"$tmp/shift"
    sleep 0.75
    notified "Tidewatch|🍅 Focus session complete!|Great work! Time for a break."
}
wait_until 10 phase_ended \
    || fail "no notification at the end of the focus phase"
echo "ok: the end of a focus phase posted \"🍅 Focus session complete!\""
# A click on the icon closes the popover and must not open it again at once.
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2))
xdotool click 1
popover_closed() { ! popover_shown; }
wait_until 10 popover_closed \
    || fail "a click on the icon did not close the popover"
# Closed, it stays closed.
sleep 1
popover_shown && fail "the click that closed the popover opened it again"
xdotool click 3
wait_until 10 tray_menu || fail "a right click on the icon opened no menu"
"$e2etool" screenshot "$shots/e2e-tray-menu.png"
# The menu hangs under the icon, at its left edge and 4 below it, wherever
# the pointer is on the icon (kept on the screen at its right edge).
read -r mx my mw _ < <(for id in $(tidewatch_windows); do
    set -- $(geometry "$id")
    [ "$2" -lt 100 ] && [ "$3" -gt 100 ] && echo "$@"
done | head -n1)
sw=$(xwininfo -root | awk '/Width:/ {print $2}')
ex=$(( ix < sw - mw ? ix : sw - mw ))
[ "$mx,$my" = "$ex,$((iy + ih + 4))" ] \
    || fail "the menu opened at $mx,$my, not under the icon at $ex,$((iy + ih + 4)) (icon ${ix},${iy} ${iw}x${ih})"
echo "ok: the menu opened under the icon at $mx,$my"
xdotool key Escape
echo "ok: popover and menu grabbed"

# 3. A second start asks the first to open the dashboard and exits.
last_record=$(sqlite3 "$db" "select ifnull(max(id), 0) from activities")
timeout 60 "$tidewatch" >"$tmp/tidewatch3.out" 2>"$tmp/tidewatch3.err"
status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
wait_until 10 dashboard_shown || fail "the second start did not open the first one's dashboard"
kill -0 "$second" || fail "the first instance is gone"
"$e2etool" screenshot "$shots/e2e-tray-dashboard.png"
echo "ok: a second start opened the running one's dashboard and exited"

# 4. The dashboard in front is time in Tidewatch, filed like any program no
# table knows: "Other" (21), waiting for the user's answer.
dashboard_tracked() {
    [ "$(sqlite3 "$db" "select app_name || '|' || category_id || '|' || needs_approval || '|' || is_approved
        from activities where bundle_id = 'tidewatch' and id > $last_record")" = "Tidewatch|21|1|0" ]
}
wait_until 15 dashboard_tracked \
    || fail "the dashboard in front was not tracked: $(sqlite3 "$db" "select id, app_name, bundle_id, category_id,
        needs_approval, is_approved from activities" 2>&1)"
echo "ok: the dashboard in front is tracked as Tidewatch, Other, waiting"
