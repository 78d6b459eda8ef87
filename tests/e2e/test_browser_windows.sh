#!/usr/bin/env bash
# Two windows of one Chromium, each on its own site, switched between several
# times, and a third site opened in the second window: each stretch goes to
# the site of the window in front, starting within a sample of the switch,
# with nothing lost between. Chromium does not mark its window in front as
# active on every desktop, so only the window's title tells which one the
# user sees.
set -uo pipefail
TIDEWATCH=$(realpath "$1")
BUILD=$(realpath "$2")
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
run_inside_desktop 300 --dbus "$0" "$@"

export LC_ALL=C.UTF-8
SCENARIO=windows
# shellcheck source=browser.sh
source "$(dirname "$0")/browser.sh"
on_fail() {
  dump_records
  echo "--- switches: ${SWITCHES[*]:-}"
  echo "--- windows of Chromium"
  for w in $(xdotool search --all --onlyvisible --pid "$CHROME_PID" --name . 2>/dev/null); do echo "$w $(xdotool getwindowname "$w")"; done
  echo "win1=$win1 win2=${win2:-} active=$(xdotool getactivewindow)"
}

start_browser_desktop
urls=(https://github.com/acme/widgets)
start_chromium
window_titled() {
  xdotool search --all --onlyvisible --pid "$CHROME_PID" --name "^$1 page - Chromium\$" | head -n 1 | grep .
}
wait_until 15 window_titled github.com/acme/widgets || fail "the first window is not titled after its page"
win1=$(window_titled github.com/acme/widgets)
wait_until 15 newest_domain_is github.com || fail "the first window's github.com was not recorded"

# Each switch: the moment it was asked for and the moment the window system
# had the expected window, titled as expected, in front, and "first" for a
# page shown for the first time in its window: "site asked shown [first]".
# Such a page is shown once the accessibility bus tells it too, read as the
# sampler reads the window in front: the browser builds it first, which on a
# busy machine may take many samples, recorded without a site meanwhile.
page_told() { "$probe" "$CHROME_PID" until "https://$1" "$1 page - Chromium" >/dev/null; }
# The stays between are only meant lengths.
SWITCHES=()
front_title() { xdotool getactivewindow getwindowname; }
front_is() { [ "$(front_title)" = "$1 page - Chromium" ]; }
switch_to() { # WINDOW SITE TITLE
  local asked
  asked=$(now)
  xdotool windowactivate --sync "$1" >/dev/null 2>&1
  wait_until 15 front_is "$3" || fail "the window of $3 did not come to the front (front: $(front_title))"
  SWITCHES+=("$2 $asked $(now)")
}
first_id=$(sql "SELECT MAX(id) FROM activities")
# Long enough to be kept when the second window ends it.
wait_until 15 sql_is 1 "SELECT strftime('%s', 'now') - start_time > 6 FROM activities WHERE id = $first_id" \
  || fail "the github.com record did not age"

# The second window comes from a second start of Chromium, which hands the
# address to the running browser, as a link opened from another program does.
asked=$(now)
chromium --no-sandbox --user-data-dir="$WORK/chromium" --new-window https://www.reddit.com/r/cpp \
  >>"$WORK/spawned.log" 2>&1
wait_until 30 window_titled 'www.reddit.com/r/cpp' || fail "no second Chromium window"
win2=$(window_titled 'www.reddit.com/r/cpp')
wait_until 15 front_is www.reddit.com/r/cpp || fail "the second window did not come to the front"
page_told www.reddit.com/r/cpp || fail "Chromium ended before the bus told the second window's page"
SWITCHES+=("reddit.com $asked $(now) first")
wait_until 15 newest_domain_is reddit.com || fail "the second window's reddit.com was not recorded"
sleep 12
switch_to "$win1" github.com github.com/acme/widgets
sleep 12
switch_to "$win2" reddit.com www.reddit.com/r/cpp
sleep 12
switch_to "$win1" github.com github.com/acme/widgets
sleep 10
switch_to "$win2" reddit.com www.reddit.com/r/cpp
sleep 10
# A third site in the second window: typed into its address bar.
asked=$(now)
xdotool key ctrl+l
xdotool type --delay 20 'https://news.ycombinator.com/item'
xdotool key Return
wait_until 15 front_is news.ycombinator.com/item \
  || fail "the second window did not show news.ycombinator.com (front: $(front_title))"
page_told news.ycombinator.com/item || fail "Chromium ended before the bus told the new page"
SWITCHES+=("news.ycombinator.com $asked $(now) first")
sleep 12
switch_to "$win1" github.com github.com/acme/widgets
wait_until 15 newest_domain_is github.com || fail "github.com was not recorded after the third site"
last_switch=$(now)
wait_until 15 sql_is 1 "SELECT strftime('%s', 'now') - $last_switch > 6" || fail "time did not pass"

check_switch_records "$first_id" github.com
log "passed"
