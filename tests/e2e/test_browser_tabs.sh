#!/usr/bin/env bash
# Browser tabs on a real desktop: Debian's Chromium under openbox with the
# accessibility bus, pages served by a local HTTPS server under real host
# names (Chromium's host-resolver rules send every name to 127.0.0.1, so
# nothing leaves the machine). Switching tabs gives records with the active
# tab's URL, domain and the domain rules' category; tabs of one domain share
# a record; a tab left after a single sample is dropped like any short
# stretch; a browser that stops answering keeps its tab for 30 s, then is
# recorded without one, and tracking goes on. Logs one URL read's timing on a warm browser with 20 tabs,
# and the sampler's CPU time per sample: figures of the machine it ran on, for
# a person to read (the README keeps those of an idle machine), not checks.
set -uo pipefail
TIDEWATCH=$(realpath "$1")
BUILD=$(realpath "$2")
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
run_inside_desktop 240 --dbus "$0" "$@"

export LC_ALL=C.UTF-8
SCENARIO=tabs
# shellcheck source=browser.sh
source "$(dirname "$0")/browser.sh"
# Tidewatch asks whether it may turn the support on; the user agrees.
start_browser_desktop --ask
question() { xdotool search --onlyvisible --pid "$TW_PID" --name '^Tidewatch$' | head -n 1; }
wait_until 15 question || fail "Tidewatch did not ask to turn accessibility on"
xdotool windowactivate --sync "$(question)" >/dev/null 2>&1
screenshot e2e-accessibility-question.png
xdotool key --window "$(question)" Return
wait_until 10 a11y_enabled || fail "agreeing did not turn accessibility on"
grep -rqs lastAccessibilityPromptDate "$HOME/.config" || fail "the question was not remembered"
log "asked once and turned the desktop's accessibility support on"

# 20 tabs: the four the test visits first, then filler pages for the timing.
urls=(https://github.com/acme/widgets https://github.com/acme/gadgets https://www.reddit.com/r/cpp
      https://news.ycombinator.com/item)
for i in $(seq 5 20); do urls+=("https://docs$i.example.net/page/$i"); done
start_chromium
# Tabs 1..4 have loaded once each has been shown; the last tab is in front at start.
tab 1
log "Chromium $(chromium --version 2>/dev/null | awk '{print $2}') shows its tabs on the accessibility bus"

# One URL read on a warm browser with 20 tabs. How many give up and how long
# the others take are the machine's figures, logged only; some must succeed.
timing=$("$probe" "$CHROME_PID" 200)
log "URL read, 20 tabs: $timing"
failed=$(echo "$timing" | sed -nE 's/.*failed ([0-9]+).*/\1/p')
[ -n "$failed" ] || fail "unreadable timing: $timing"
[ "$failed" -lt 200 ] || fail "no URL read succeeded: $timing"

# CPU time of the sampler: its own thread and Qt's D-Bus thread, which
# carries the accessibility bus's messages; in nanoseconds.
sampler_cpu() {
  local task ns=0
  for task in /proc/"$TW_PID"/task/*; do
    case "$(cat "$task/comm")" in
      com.tidewatch.m* | QDBusConnection) ns=$(( ns + $(cut -d' ' -f1 "$task/schedstat") )) ;;
    esac
  done
  echo "$ns"
}
wait_until 15 sql_is 1 "SELECT COUNT(*) FROM activities WHERE url_domain='github.com'" || fail "no github.com record"
cpu_start=$(sampler_cpu); run_start=$(date +%s%N)
# Tab switches within a window are seen by the 4-second sample only, so what
# each record should cover is taken from Tidewatch's own samples (see
# samples) after the moments this script saw the page change; the waits
# between are only meant lengths.
sleep 10; tab 2          # github.com: a second tab of the same site
sleep 8;  tab 3          # reddit.com
wait_until 15 newest_domain_is reddit.com || fail "the reddit.com tab was not recorded"
sleep 12; tab 4          # news.ycombinator.com, left at once after its first sample
wait_until 15 newest_domain_is news.ycombinator.com || fail "the news.ycombinator.com tab was not recorded"
hn_id=$(sql "SELECT MAX(id) FROM activities")
tab 1                    # github.com again
wait_until 15 newest_domain_is github.com || fail "the github.com tab was not recorded again"
sleep 8

# A browser that stops answering keeps its tab as long as it might only be
# busy (30 s from its last answer), then is recorded without one; sampling
# goes on all the while. Its last answer came after the last sample begun
# before the hang and before the hang itself; the samples tell the rest.
hang_asked=$(now)
kill -STOP -- "-$CHROME_PGID"
hung_at=$(now)
no_tab="FROM activities WHERE app_name='Chromium Web Browser' AND url IS NULL AND start_time >= $hang_asked"
wait_until 25 sql_is 1 "SELECT COUNT(*) > 0 $no_tab" || fail "a browser hung for good still gave a tab"
last_answer=$(samples | awk -v h="$hang_asked" '$1 < h && $2 == "github.com" { t = $1 } END { print t }')
[ -n "$last_answer" ] || fail "no sample saw github.com before the hang"
# A sample takes a moment to find the browser silent: 5 s of the hold are left for that.
held=$(samples | awk -v a="$last_answer" -v h="$hang_asked" '$1 > h && $1 < a + 25 && $2 != "github.com"')
[ -z "$held" ] || fail "the hung browser lost its tab before 30 s had passed since it last answered (by $last_answer): $held"
after_hold=$(awk -v h="$hung_at" 'BEGIN { printf "%.3f", h + 30 }')
# The samples come at the program's pace: wait for the first one begun after.
sampled_after() { [ -n "$(sites_after "$1")" ]; }
wait_until 30 sampled_after "$after_hold" || fail "no sample was begun 30 s after the browser hung"
lost=$(sites_after "$after_hold")
[ "$lost" = - ] || fail "30 s after the browser hung ($hung_at), a sample still saw '${lost:-nothing}'"
[ "$(sql "SELECT url_domain FROM activities WHERE id < (SELECT MIN(id) $no_tab) ORDER BY id DESC LIMIT 1")" = github.com ] \
  || fail "the record before the hung browser's lost its tab is not github.com's"
kill -CONT -- "-$CHROME_PGID"
wait_until 15 sql_is 1 "SELECT url_domain = 'github.com' FROM activities ORDER BY id DESC LIMIT 1" \
  || fail "the tab did not come back after the browser answered again"
sleep 2

# A sample every 4 s, plus one at each activation (the hang and the tab
# switches add none), so this is an upper bound per sample.
per_sample=$(awk -v c=$(( $(sampler_cpu) - cpu_start )) -v t=$(( $(date +%s%N) - run_start )) \
  'BEGIN { printf "%.2f", c / 1e6 / (t / 4e9) }')
log "sampler CPU per sample while tracking Chromium (sampler and D-Bus threads): $per_sample ms"
log "records:"; sql "SELECT app_name, IFNULL(url,''), IFNULL(url_domain,''), window_title, IFNULL(category_id,''),
                       duration_seconds FROM activities ORDER BY start_time, id" | sed 's/^/    /'

mapfile -t rows < <(sql "SELECT app_name, bundle_id, url, url_domain, window_title, category_id, duration_seconds
                          FROM activities WHERE url IS NOT NULL ORDER BY start_time, id")
check_row() { # INDEX URL DOMAIN TITLE CATEGORY FROM_KEY TO_KEY NEXT_DOMAIN
  IFS='|' read -r app bundle url domain title cat dur <<<"${rows[$1]}"
  [ "$app|$bundle" = "Chromium Web Browser|com.google.Chrome" ] || fail "record $1 is '$app|$bundle'"
  [ "$url" = "$2" ] || fail "record $1 has URL '$url', expected '$2'"
  [ "$domain" = "$3" ] || fail "record $1 has domain '$domain', expected '$3'"
  [ "$title" = "$4" ] || fail "record $1 has title '$title', expected '$4'"
  [ "$cat" = "$5" ] || fail "record $1 has category '$cat', expected '$5'"
  # It starts within a sample of its page showing (the first record, before
  # the script looked) and ends within a sample of the next site showing, not
  # before that was asked for: the samples begun after each page showed saw
  # that page's site.
  local from="SHOWN_$6" asked="KEY_$6" key="KEY_$7" shown="SHOWN_$7" next=$8 start end seen
  read -r start end <<<"$(sql "SELECT start_time, end_time FROM activities WHERE url IS NOT NULL
                               ORDER BY start_time, id LIMIT 1 OFFSET $1" | tr '|' ' ')"
  if [ -n "$6" ]; then
    seen=$(seen_within_a_sample "${!from}" "$3" "$previous" "${!asked}") \
      || fail "the samples after $3 showed (${!from}) saw $seen"
  fi
  seen=$(seen_within_a_sample "${!shown}" "$next" "$3" "${!key}") || fail "the samples after $next showed (${!shown}) saw $seen"
  previous=$3
  awk -v s="$start" -v e="$end" -v d="$dur" -v k="${!key}" \
    'BEGIN { exit !(e >= k - 1 && d >= e - s - 1 && d <= e - s + 1) }' \
    || fail "record $1 ran $start..$end ($dur s); the next page was asked for at ${!key}"
}
# The record keeps its first sample's URL and title; the second github.com tab adds to it.
check_row 0 https://github.com/acme/widgets github.com "github.com/acme/widgets page" 1 "" 3 reddit.com
check_row 1 https://www.reddit.com/r/cpp reddit.com "www.reddit.com/r/cpp page" 17 3 4 news.ycombinator.com
# The tab left after one sample lasted no more than the time between two samples
# (4 s, under the 5 s a record must last), so it was dropped; only a machine
# so slow that two samples saw it can keep it, and then it lasted 5 s or more.
read -r hn_kept hn_dur <<<"$(sql "SELECT COUNT(*), IFNULL(MAX(duration_seconds), 0) FROM activities WHERE id = $hn_id" | tr '|' ' ')"
if [ "$hn_kept" = 1 ]; then
  [ "$hn_dur" -ge 5 ] || fail "the tab left after its first sample was kept, lasting $hn_dur s"
  log "the news.ycombinator.com tab was in front for two samples ($hn_dur s) and was kept"
fi
[ "$(sql "SELECT COUNT(*) FROM activities WHERE duration_seconds < 5 AND end_time IS NOT NULL
          AND id < (SELECT MAX(id) FROM activities)")" = 0 ] || fail "a stretch under 5 s was kept"
github_again=$(sql "SELECT url_domain || '|' || category_id FROM activities WHERE url IS NOT NULL AND id > $hn_id ORDER BY id LIMIT 1")
[ "$github_again" = "github.com|1" ] || fail "the record after the short tab is '$github_again', expected github.com again"
[ "$(sql "SELECT COUNT(*) FROM activities WHERE url_domain='github.com'")" -ge 2 ] || fail "github.com records merged"
log "passed"
