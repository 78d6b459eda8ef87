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
make_work
private_home
# shellcheck source=browser.sh
source "$(dirname "$0")/browser.sh"
BUSY=()
stop_busy() { local pid; for pid in "${BUSY[@]}"; do kill "$pid" 2>/dev/null; done; BUSY=(); }
trap 'stop_busy; stop_browser; remove_desktop' EXIT
trap 'exit 1' TERM INT HUP
on_fail() {
  echo "--- records"
  sql "SELECT id, app_name, url_domain, window_title, start_time, end_time, duration_seconds FROM activities" 2>/dev/null
}

start_openbox
start_trayer
start_accessibility_bus
# The support is on before Tidewatch starts, so it asks nothing.
a11y org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
wait_until 10 a11y_enabled || fail "accessibility did not turn on"
start_tidewatch
start_page_server
urls=(https://github.com/acme/widgets https://github.com/acme/gadgets https://www.reddit.com/r/cpp)
start_chromium
tab 1; tab 2; tab 3
wait_until 15 newest_domain_is reddit.com || fail "the reddit.com tab was not recorded"
before=$(sql "SELECT MAX(id) FROM activities")
# Long enough to be kept when the switches close it.
wait_until 15 sql_is 1 "SELECT strftime('%s', 'now') - start_time > 6 FROM activities WHERE id = $before" \
  || fail "the reddit.com record did not age"

for _ in $(seq 8); do (while :; do :; done) & BUSY+=($!); done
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
wait_until 15 sql_is 1 "SELECT COUNT(*) > 0 FROM activities WHERE id > $before AND url_domain = 'reddit.com'" \
  || fail "the reddit.com tab was not recorded after the switches"
stop_busy
log "records:"; sql "SELECT id, IFNULL(url_domain, '-'), window_title, start_time, end_time, duration_seconds
                     FROM activities WHERE id >= $before ORDER BY id" | sed 's/^/    /'

# Reddit, then one github.com record, then reddit again: nothing between
# (no record without an address, none cut short and deleted, so no gap).
mapfile -t rows < <(sql "SELECT IFNULL(url_domain, '-'), start_time, IFNULL(end_time, 0), duration_seconds
                          FROM activities WHERE id >= $before ORDER BY id")
[ "${#rows[@]}" = 3 ] || fail "${#rows[@]} records from the switches on, expected reddit.com, github.com, reddit.com"
IFS='|' read -r first _ first_end _ <<<"${rows[0]}"
IFS='|' read -r site start end dur <<<"${rows[1]}"
IFS='|' read -r last last_start _ _ <<<"${rows[2]}"
[ "$first|$site|$last" = "reddit.com|github.com|reddit.com" ] || fail "the records are $first, $site, $last"
awk -v a="$first_end" -v s="$start" -v e="$end" -v b="$last_start" 'BEGIN { exit !(s - a < 1 && b - e < 1) }' \
  || fail "a stretch is missing around the github.com record ($first_end, $start..$end, $last_start)"
# The record starts and ends with the first sample after each switch of site.
awk -v d="$dur" -v t="$(awk -v a="$site_from" -v b="$site_to" 'BEGIN { print b - a }')" \
  'BEGIN { exit !(d >= t - 4 - 1 && d <= t + 4 + 1) }' \
  || fail "the github.com record lasted $dur s; the site was in front from $site_from to $site_to"
log "one github.com record of $dur s for the site in front from $site_from to $site_to"
log "passed"
