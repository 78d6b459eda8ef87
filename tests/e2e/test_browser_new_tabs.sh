#!/usr/bin/env bash
# Tabs of one site opened in the background, each brought to the front for
# the first time, on a busy machine (8 busy loops beside the test): the site
# keeps one record, as long as the site was in front, and no stretch between
# its tabs is lost.
# A page shown for the first time is still being built for a moment and
# cannot tell its address; a sample that falls in that moment keeps the
# window's page.
set -uo pipefail
TIDEWATCH=$(realpath "$1")
BUILD=$(realpath "$2")
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
run_inside_desktop 300 --dbus "$0" "$@"

export LC_ALL=C.UTF-8
SCENARIO=new-tabs
# shellcheck source=browser.sh
source "$(dirname "$0")/browser.sh"
start_browser_desktop
# The reddit.com tab in front, fifteen github.com tabs behind it: none of
# them has been shown yet.
TABS=15
urls=(https://www.reddit.com/r/cpp)
for i in $(seq "$TABS"); do urls+=("https://github.com/acme/project$i"); done
start_chromium
wait_until 15 newest_domain_is reddit.com || fail "the reddit.com tab was not recorded"
before=$(sql "SELECT MAX(id) FROM activities")
# Long enough to be kept when the first github.com tab ends it.
wait_until 15 sql_is 1 "SELECT strftime('%s', 'now') - start_time > 6 FROM activities WHERE id = $before" \
  || fail "the reddit.com record did not age"

start_busy
# Every stay is a random stretch of 0.5 to 3 s, so the first showings fall
# on every phase of the sample.
pause() { sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", 0.5 + r / 32767 * 2.5 }')"; }
xdotool windowactivate --sync "$win" >/dev/null 2>&1
site_from=$(now)
xdotool key --window "$win" ctrl+Page_Down
for _ in $(seq 2 "$TABS"); do
  pause
  xdotool key --window "$win" ctrl+Page_Down
done
pause
press_tab 1
site_to=$KEY_1
# Nothing may be lost between the tabs of one site, nor at a change of
# site: a browser silent as its title changed decides with its answer.
check_one_github_record "$before" "$site_from" "$site_to"
log "passed"
