#!/usr/bin/env bash
# Switching back and forth between two tabs of one site, a hundred times at
# random moments against the 4-second sample, on a busy machine (8 busy loops
# beside the test): the site keeps one record, as long as the site was in
# front, and no stretch is lost. A sample taken in the middle of a switch, or
# one the busy browser does not answer in time, keeps the window's tab.
set -uo pipefail
TIDEWATCH=$(realpath "$1")
BUILD=$(realpath "$2")
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
run_inside_desktop 450 --dbus "$0" "$@"

export LC_ALL=C.UTF-8
SCENARIO=switches
# shellcheck source=browser.sh
source "$(dirname "$0")/browser.sh"
start_browser_desktop
urls=(https://github.com/acme/widgets https://github.com/acme/gadgets https://www.reddit.com/r/cpp)
start_chromium
tab 1; tab 2; tab 3
wait_until 15 newest_domain_is reddit.com || fail "the reddit.com tab was not recorded"
before=$(sql "SELECT MAX(id) FROM activities")
# Long enough to be kept when the switches close it.
wait_until 15 sql_is 1 "SELECT strftime('%s', 'now') - start_time > 6 FROM activities WHERE id = $before" \
  || fail "the reddit.com record did not age"

start_busy
# Every pause is a random stretch of 0.2 to 2 s, so the switches fall on
# every phase of the sample.
pause() { sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", 0.2 + r / 32767 * 1.8 }')"; }
press_tab 1
site_from=$KEY_1
for i in $(seq 100); do
  pause
  xdotool key --window "$win" "ctrl+$(( i % 2 + 1 ))"
done
pause
press_tab 3
site_to=$KEY_3
check_one_github_record "$before" "$site_from" "$site_to"
log "passed"
