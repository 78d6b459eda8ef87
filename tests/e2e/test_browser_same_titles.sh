#!/usr/bin/env bash
# Two windows of one Chromium on two sites whose pages share a title, so both
# windows are titled "Dashboard - Chromium" by the window system and on the
# accessibility bus alike, switched back and forth: each window's stretches
# go to its own site, none to the other's. The title cannot tell the windows
# apart; only where each one is on the screen can.
set -uo pipefail
TIDEWATCH=$(realpath "$1")
BUILD=$(realpath "$2")
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
run_inside_desktop 300 --dbus "$0" "$@"

export LC_ALL=C.UTF-8
SCENARIO=same-titles
# shellcheck source=browser.sh
source "$(dirname "$0")/browser.sh"
on_fail() {
  dump_records
  echo "--- switches: ${SWITCHES[*]:-}"
  echo "--- windows of Chromium"
  for w in $(xdotool search --all --onlyvisible --pid "$CHROME_PID" --name . 2>/dev/null); do
    echo "$w $(xdotool getwindowname "$w") $(xwininfo -id "$w" | grep -E 'Absolute|Width|Height' | tr -s ' \n' ' ')"
  done
  echo "win1=$win1 win2=${win2:-} active=$(xdotool getactivewindow)"
}

start_browser_desktop
TITLE="Dashboard - Chromium"
urls=("https://github.com/dash?title=Dashboard")
start_chromium
# The browser's windows titled TITLE other than the one given.
titled_windows() {
  xdotool search --all --onlyvisible --pid "$CHROME_PID" --name "^$TITLE\$" | grep -vx "${1:-none}" | head -n 1 | grep .
}
wait_until 15 titled_windows || fail "the first window is not titled $TITLE"
win1=$(titled_windows)
wait_until 15 newest_domain_is github.com || fail "the first window's github.com was not recorded"

# Each switch: the moment it was asked for and the moment the window system
# had the window in front: "site asked shown". The stays between are only
# meant lengths.
SWITCHES=()
front_is() { [ "$(xdotool getactivewindow)" = "$1" ]; }
switch_to() { # WINDOW SITE
  local asked
  asked=$(now)
  xdotool windowactivate --sync "$1" >/dev/null 2>&1
  wait_until 15 front_is "$1" || fail "window $1 ($2) did not come to the front (front: $(xdotool getactivewindow))"
  SWITCHES+=("$2 $asked $(now)")
}
# The second window from a second start of Chromium, as a link opened from
# another program.
chromium --no-sandbox --user-data-dir="$WORK/chromium" --new-window "https://gitlab.com/dash?title=Dashboard" \
  >>"$WORK/spawned.log" 2>&1
wait_until 30 titled_windows "$win1" || fail "no second Chromium window titled $TITLE"
win2=$(titled_windows "$win1")
wait_until 15 front_is "$win2" || fail "the second window did not come to the front"
wait_until 15 newest_domain_is gitlab.com || fail "the second window's gitlab.com was not recorded"
# From here on, only switches between the two windows: how soon a window
# just opened shows its page is the pace of the browser, not the subject.
first_id=$(sql "SELECT MAX(id) FROM activities")
sleep 10
switch_to "$win1" github.com
sleep 10
switch_to "$win2" gitlab.com
sleep 10
switch_to "$win1" github.com
sleep 10
switch_to "$win2" gitlab.com
wait_until 15 newest_domain_is gitlab.com || fail "gitlab.com was not recorded after the last switch"
last_switch=$(now)
wait_until 15 sql_is 1 "SELECT strftime('%s', 'now') - $last_switch > 6" || fail "time did not pass"

check_switch_records "$first_id" gitlab.com
log "passed"
