#!/usr/bin/env bash
# The dashboard as one program over a year of history, on a real X server:
# Tidewatch starts on the benchmarks' generated year of use (one record in
# ten waiting), the dashboard opens from the tray menu and every tab is walked
# with xdotool clicks and keys on the real window. Controls are found by their
# accessible names on the desktop's accessibility bus (a11ytool), so every
# click lands where the control really is. Writes are checked in the database.
# Screen grabs go to <build>/screenshots/e2e-dashboard-<tab>.png.
#   usage: test_dashboard_year.sh TIDEWATCH BUILD_DIR
set -uo pipefail
TIDEWATCH=$(realpath "$1")
BUILD=$(realpath "$2")
SCENARIO=dashboard
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
# Days are read off the dashboard: the run takes place at midday (see midday_zone).
export TZ=$(midday_zone)
run_inside_desktop 600 "$0" "$@"
# shellcheck source=a11y.sh
source "$(dirname "$0")/a11y.sh"
# Category chips and the sheets' buttons: a chip that shows a choice (in a
# panel or a sheet) is checkable, which the bus calls a check box.
BUTTON="^(push button|check box)\$"

rm -f "$BUILD/screenshots/e2e-dashboard-failure.png"
trap remove_desktop EXIT
make_work
private_home
export LC_ALL=C.UTF-8

on_fail() {
  screenshot e2e-dashboard-failure.png
  local started=$(date +%s.%N)
  controls >"$WORK/controls.txt"
  echo "--- what the dashboard shows ($(wc -l <"$WORK/controls.txt") controls, read in $(echo "$(date +%s.%N) - $started" | bc) s)"
  head -n 200 "$WORK/controls.txt"
  echo "--- spawned.log (tail)"; tail -n 30 "$WORK/spawned.log"
}
# fail() lists every record; a year of them is too many.
fail() {
  log "FAIL: $*"
  on_fail
  exit 1
}

tab() { # TITLE SHOT
  click "list item" "^$1\$"
  wait_until 20 has_state "list item" "^$1\$" selected || fail "the $1 tab was not chosen"
  screenshot "e2e-dashboard-$2.png"
}

start_notifications
start_openbox
start_trayer
start_accessibility_bus

# A year of history, written before the program starts.
mkdir -p "$(dirname "$DB")"
year=$("$BUILD/tests/yeardb" "$DB") || fail "cannot write the year of use"
last_year_id=$(sql "SELECT MAX(id) FROM activities")
log "a year of use: $year records"

term=$(open_client XTerm notes xterm -T notes -e sleep 900)
activate "$term"
start_tidewatch
wait_until 30 sql_is 1 "SELECT COUNT(*) > 0 FROM activities WHERE id > $last_year_id" || fail "no new record"
log "tracking"
# The first record of the session brings the quick check-in about the newest
# waiting record of the year; it is answered with Skip so it covers nothing.
# The popups' rate limit keeps it away for the rest of the run.
if wait_until 30 shows label "^Quick check-in\$"; then
  click "push button" "^Skip\$"
  wait_until 10 bash -c "! $A11YTOOL $TW_PID $SCREEN | grep -c 'Quick check-in' >/dev/null" || fail "the check-in stayed after Skip"
  log "skipped the quick check-in"
fi

# The terminal's stretch is made long enough to keep (5 s), so the waiting
# count never holds a record that was dropped.
sleep 8
# The dashboard opens from the tray menu's "Open Dashboard".
wait_until 20 icon_window || fail "the icon was not embedded in the tray"
read -r ix iy iw ih <<<"$(geometry "$(icon_window)")"
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 3
# The menu is not on the accessibility bus (see tray_menu); its first entry is
# "Open Dashboard".
wait_until 10 tray_menu || fail "a right click on the icon opened no menu"
choose_in_tray_menu Down Return || fail "the tray menu took no keys: $(for w in $(tidewatch_windows); do echo "$w $(geometry $w)"; done | tr "\n" ";")"
wait_until 20 control "list" "^Tabs$" || fail "the dashboard did not open from the tray menu"
dashboard=$(tidewatch_window_of_width 1100) || fail "no dashboard window 1100 wide"
activate "$dashboard"
sleep 1
screenshot e2e-dashboard-open.png
log "dashboard open"

# 1. The live card names the running record; the review button counts the waiting ones.
waiting() { sql "SELECT COUNT(*) FROM activities WHERE needs_approval = 1 AND is_approved = 0"; }
review_count() { name_of "push button" "^Review Activities, " | sed -n 's/^Review Activities, \([0-9]*\) need categorizing$/\1/p'; }
waiting30() { sql "SELECT COUNT(*) FROM activities WHERE needs_approval = 1 AND is_approved = 0 AND duration_seconds >= 30"; }
# The button counts a new waiting record as it starts, the database only once
# it has lasted 30 s; and a recount made while one of them was younger than
# that leaves it out until the next recount. So this run's own waiting records
# may put the button ahead of the database or behind it, never the year's.
review_count_right() {
  local shown db new
  shown=$(review_count); db=$(waiting30)
  new=$(sql "SELECT COUNT(*) FROM activities WHERE id > $last_year_id AND needs_approval = 1 AND is_approved = 0")
  [ -n "$shown" ] && [ "$shown" -ge $((db - new)) ] && [ "$shown" -le $((db + new)) ]
}
wait_until 30 review_count_right || fail "the review button says '$(review_count)', the database $(waiting30) waiting; this run's records: $(sql "SELECT id, app_name, needs_approval, is_approved, duration_seconds FROM activities WHERE id > $last_year_id")"
log "review button: $(review_count) waiting"
live=$(sql "SELECT app_name FROM activities ORDER BY start_time DESC, id DESC LIMIT 1")
wait_until 20 shows "" "^$live, " || fail "the live card does not name '$live'"
log "live card: '$(name_of "" "^$live, ")'"

# 2. The timeline's list: today's records, two days back, and its writes.
tab Timeline timeline-canvas
click "check box" "^List view$"
wait_until 20 control "list" "^Activities, " || fail "no list of activities"
# Reads the list's rectangle into LX LY LW LH, waiting for it: the list is
# rebuilt after a write and, on a loaded machine, may be missing from the bus
# for a moment.
read_activities_list() {
  wait_until 20 control "list" "^Activities, " && read -r LX LY LW LH <<<"$(control "list" "^Activities, ")" \
    && [ -n "$LH" ] || fail "no list of activities"
}
# Today's newest records are at the bottom of the list.
to_bottom() { read_activities_list; xdotool mousemove $((LX + LW / 2)) $((LY + LH / 2)) click --repeat 300 --delay 2 5; }
# From the bottom of the list up, until the row is wholly in view.
list_row() { # NAME
  local x y w h i found
  to_bottom
  read_activities_list
  for i in $(seq 1 150); do
    if found=$(steady control "list item" "$1"); then
      read -r x y w h <<<"$found"
      [ "$y" -ge "$LY" ] && [ $((y + h)) -le $((LY + LH)) ] && return 0
    fi
    xdotool mousemove $((LX + LW / 2)) $((LY + LH / 2)) click 4
  done
  fail "no row '$1' in the list"
}
to_bottom
wait_until 20 control "list item" "^notes$" || fail "today's list does not show the terminal's record"
screenshot e2e-dashboard-timeline-list.png
today_label=$(date +'%-d %B %Y')
shows label "^$today_label\$" || fail "the timeline does not show today, $today_label"
click "push button" "^Previous day$"
click "push button" "^Previous day$"
back2=$(date -d '2 days ago' +'%-d %B %Y')
wait_until 20 shows label "^$back2\$" || fail "two days back does not show $back2"
screenshot e2e-dashboard-timeline-two-days-back.png
click "push button" "^Today$"
wait_until 20 shows label "^$today_label\$" || fail "Today did not come back to $today_label"
log "list: today and two days back"

# Recategorise the terminal's record from its panel.
list_row "^notes$"
click "list item" "^notes$"
click "$BUTTON" "^Writing$"
wait_until 20 sql_is 3 "SELECT category_id FROM activities WHERE window_title = 'notes' AND id > $last_year_id" \
  || fail "recategorising the terminal's record did not reach the database"
log "recategorised"

# A manual entry through the sheet, then deleted from its panel.
click "push button" "^Add manual activity$"
wait_until 20 control "dialog" "^Add Activity$" || fail "no manual-entry sheet"
click "$BUTTON" "^−15m$"
click "text" "^What were you doing\\?$"
xdotool type "Planning offsite"
click "$BUTTON" "^Planning$"
screenshot e2e-dashboard-manual-entry.png
click "push button" "^Add Activity$"
wait_until 20 sql_is 1 "SELECT COUNT(*) FROM activities WHERE window_title = 'Planning offsite' AND category_id = 7 AND is_manual = 1" \
  || fail "the manual entry did not reach the database"
wait_until 20 bash -c "! $A11YTOOL $TW_PID $SCREEN | grep -c 'dialog	Add Activity' >/dev/null" || fail "the sheet stayed open"
list_row "^Planning offsite$"
click "list item" "^Planning offsite$"
click "push button" "^Delete activity: Planning offsite$"
wait_until 20 sql_is 0 "SELECT COUNT(*) FROM activities WHERE window_title = 'Planning offsite'" \
  || fail "deleting the manual entry did not reach the database"
log "manual entry added and deleted"

# 3. The canvas, on yesterday (a whole day of records whatever the hour): a
# click on a chapter card opens that chapter's panel. The cards are on the
# bus; the day is scrolled down (then up) until one shows in the view.
click "check box" "^Timeline view$"
click "push button" "^Previous day$"
wait_until 20 shows label "^$(date -d yesterday +'%-d %B %Y')\$" || fail "no yesterday on the canvas"
# The view: the scrolled area that holds the canvas, listed just before it.
read -r vx vy vw vh <<<"$(controls | awk -F'\t' '$5 == "list" && $6 ~ /^Day timeline, / {print prev; exit} {prev = $1 " " $2 " " $3 " " $4}')"
[ -n "${vh:-}" ] || fail "no scrolled area around the canvas"
# The first card with 20 px or more in the view, as the visible part of it:
# "X<TAB>Y<TAB>W<TAB>H<TAB>ROLE<TAB>NAME" (a merged chapter can be taller
# than the view).
card_in_view() {
  local list
  list=$(controls)
  awk -F'\t' -v vx="$vx" -v vy="$vy" -v vw="$vw" -v vh="$vh" '
    $5 == "list item" && $1 >= vx && $1 + $3 <= vx + vw {
      top = $2 > vy ? $2 : vy; bottom = $2 + $4 < vy + vh ? $2 + $4 : vy + vh
      if (bottom - top >= 20) { print $1 "\t" top "\t" $3 "\t" bottom - top "\t" $5 "\t" $6; exit } }' <<<"$list" | grep .
}
# The card is clicked where it rests: the wheel clicks may reach the program
# well after they were sent, and move it after a read of the bus.
card=""
for i in $(seq 1 80); do
  card=$(steady card_in_view) && break
  xdotool mousemove $((vx + vw / 2)) $((vy + vh / 2)) click $([ "$i" -le 40 ] && echo 5 || echo 4)
done
[ -n "$card" ] || fail "no chapter card in view on yesterday's canvas"
# A card is named "TITLE, FROM – TO, DURATION[, N visits]"; its panel shows the title.
title=$(cut -f6 <<<"$card" | sed -E 's/, [0-9]{2}:[0-9]{2} .*//')
shows label "^Span$" && fail "a chapter's panel is open before the click"
click_middle $(cut -f1-4 <<<"$card")
wait_until 20 shows label "^Span$" || fail "a click on the card '$(cut -f6 <<<"$card")' opened no panel"
wait_until 10 shows_exactly label "$title" || fail "the panel is not the one of the card '$(cut -f6 <<<"$card")'"
screenshot e2e-dashboard-timeline-chapter.png
click "push button" "^Today$"
log "canvas: a chapter's panel"

# 4. Review: approve one card, then all the listed ones as they are.
# Scrolls the dashboard's detail pane until the control is inside it.
reveal() { # ROLE NAME
  local x y w h px py pw ph i found button=5
  read -r px py pw ph <<<"$(control "filler" "^Tidewatch\$")"
  for i in $(seq 1 100); do
    # What is scrolled far away is not listed: look down first, then up.
    [ "$i" = 50 ] && button=4
    if found=$(steady control "$1" "$2"); then
      read -r x y w h <<<"$found"
      if [ $((y + h)) -gt $((py + ph - 10)) ]; then button=5
      elif [ "$y" -lt $((py + 60)) ]; then button=4
      else return 0
      fi
    fi
    xdotool mousemove $((px + pw * 2 / 3)) $((py + ph / 2)) click $button
  done
  fail "cannot scroll '$2' into view"
}

WAITING_ALL="SELECT COUNT(*) FROM activities WHERE needs_approval = 1 AND is_approved = 0"
waiting_all() { sql "$WAITING_ALL"; }
# Read afresh at each try of a wait.
fewer_waiting_than() { sql_is 1 "SELECT ($WAITING_ALL) < $1"; }
click "push button" "^Review Activities, "
wait_until 30 control "push button" "^Approve All as-is\$" || fail "no review list"
sleep 1
screenshot e2e-dashboard-review.png
rules=$(sql "SELECT COUNT(*) FROM learned_rules")
before=$(waiting_all)
click "$BUTTON" "^Coding\$"
wait_until 20 sql_is $((rules + 1)) "SELECT COUNT(*) FROM learned_rules" || fail "approving a card learned no rule"
wait_until 20 fewer_waiting_than "$before" || fail "approving a card left the count at $before"
log "approved one card: rule $(sql "SELECT rule_type || ' ' || rule_key || ' -> ' || category_id FROM learned_rules ORDER BY id DESC LIMIT 1")"
before=$(waiting_all)
click "push button" "^Approve All as-is\$"
wait_until 30 fewer_waiting_than "$before" || fail "Approve All as-is filed nothing"
after=$(waiting_all)
[ $((before - after)) -ge 1 ] && [ $((before - after)) -le 100 ] || fail "Approve All as-is filed $((before - after)) records"
wait_until 30 review_count_right || fail "after Approve All the review button says '$(review_count)', the database $(waiting30); this run's records: $(sql "SELECT id, app_name, needs_approval, is_approved, duration_seconds FROM activities WHERE id > $last_year_id")"
screenshot e2e-dashboard-review-after.png
log "Approve All as-is filed $((before - after)) records; $(review_count) still waiting"

# 5. Settings: add a category, rename it, delete one with records.
tab Settings settings
reveal "push button" "^Add Category\$"
click "push button" "^Add Category\$"
click "text" "^Category name\$"
xdotool type "Gardening"
click "push button" "^Add\$"
wait_until 20 sql_is 1 "SELECT COUNT(*) FROM categories WHERE name = 'Gardening'" || fail "the new category was not stored"
new_id=$(sql "SELECT id FROM categories WHERE name = 'Gardening'")
reveal "push button" "^Edit Gardening\$"
click "push button" "^Edit Gardening\$"
click "text" "^Category name\$"
xdotool key ctrl+a
xdotool type "Allotment"
click "push button" "^Save\$"
wait_until 20 sql_is Allotment "SELECT name FROM categories WHERE id = $new_id" || fail "the rename was not stored"
# Gaming has records in the generated year; they go to Other (21).
gaming=$(sql "SELECT COUNT(*) FROM activities WHERE category_id = 19")
[ "$gaming" -gt 0 ] || fail "no records of Gaming to move"
others=$(sql "SELECT COUNT(*) FROM activities WHERE category_id = 21")
reveal "push button" "^Delete Gaming\$"
click "push button" "^Delete Gaming\$"
wait_until 20 sql_is 0 "SELECT COUNT(*) FROM categories WHERE id = 19" || fail "deleting Gaming did not reach the database"
[ "$(sql "SELECT COUNT(*) FROM activities WHERE category_id = 19")" = 0 ] || fail "records stayed in the deleted category"
[ "$(sql "SELECT COUNT(*) FROM activities WHERE category_id = 21")" -ge $((others + gaming)) ] || fail "Gaming's records did not move to Other"
screenshot e2e-dashboard-settings-after.png
log "settings: added, renamed, deleted a category ($gaming records moved to Other)"

# 6. Focus: start a phase, add a task, pause.
tab Focus focus
click "push button" "^Start\$"
wait_until 20 control "push button" "^Pause\$" || fail "the focus phase did not start"
click "push button" "^Add task\$"
click "text" "^New task\$"
xdotool type "Write the quarterly plan"
xdotool key Return
wait_until 20 sql_is 1 "SELECT COUNT(*) FROM todo_items WHERE title = 'Write the quarterly plan'" || fail "the task was not stored"
click "push button" "^Pause\$"
# Paused, the phase offers Start again beside Stop.
wait_until 20 control "push button" "^Start\$" || fail "the phase did not pause"
shows "push button" "^Stop\$" || fail "the paused phase cannot be stopped"
left=$(name_of label "^[0-9]+:[0-9]+\$"); sleep 2
[ "$(name_of label "^[0-9]+:[0-9]+\$")" = "$left" ] || fail "the paused clock went on from $left"
screenshot e2e-dashboard-focus-paused.png
log "focus: started, task added, paused at $left"

# 7. Analytics: every range shows its figures.
analytics_total() {
  controls | awk -F'\t' '$5 == "filler" && $6 ~ /^[0-9]+h [0-9]+m$|^[0-9]+m$|^[0-9]+s$/ {print $6; exit}'
}
tab Analytics analytics
for range in Day Today Week Month "3 Months"; do
  click "check box" "^$range\$"
  wait_until 20 has_state "check box" "^$range\$" checked || fail "the $range range was not chosen"
  wait_until 20 shows label "^Total Tracked\$" || fail "no total for $range"
  # The figure as the card shows it, once the page holds still: under a
  # minute in seconds (a run just after midnight has little of today).
  total=$(steady analytics_total)
  [ -n "$total" ] || fail "the $range range shows no tracked time"
  screenshot "e2e-dashboard-analytics-$(echo "$range" | tr ' A-Z' '-a-z').png"
  log "analytics $range: $total tracked"
done

# Calendar: the 15th of last month, chosen on the month's grid with the keys
# as a screen reader's user does, opens that day's timeline. The grid takes
# the focus from the bus; each day is an item of it on the bus, named
# "<date>, <hours> …", and the one the keys are on has the focused state.
tab Calendar calendar
click "push button" "^Previous Month\$"
month_start=$(date -d "$(date +%Y-%m-01) -1 month" +%Y-%m-01)
wait_until 20 shows label "^$(date -d "$month_start" +'%B %Y')\$" || fail "the calendar did not go back a month"
screenshot e2e-dashboard-calendar.png
fifteenth=$(date -d "$month_start +14 days" +'%-d %B %Y')
wait_until 20 focus_on Month || fail "the month's grid took no focus"
# Days are counted in UTC, where every one is 86400 s long.
day_of() { [ -n "$1" ] && TZ=UTC date -d "$1" +%s; }
focused_day() {
  local list
  list=$(controls)
  awk -F'\t' '$5 == "list item" && ("," $7 ",") ~ /,focused,/ { sub(/,.*/, "", $6); print $6; exit }' <<<"$list"
}
ring_on_a_day() { day_of "$(focused_day)"; }
ring_moved() { [ "$(focused_day)" != "$1" ]; }
target=$(day_of "$fifteenth")
for _ in $(seq 1 20); do
  wait_until 20 ring_on_a_day || fail "no day of the grid has the focus on the bus"
  ring=$(focused_day)
  [ "$ring" = "$fifteenth" ] && break
  days=$(( (target - $(day_of "$ring")) / 86400 ))
  if [ "$days" -ge 7 ]; then xdotool key Down; elif [ "$days" -le -7 ]; then xdotool key Up
  elif [ "$days" -gt 0 ]; then xdotool key Right; else xdotool key Left; fi
  wait_until 20 ring_moved "$ring" || fail "the keys did not move the grid's ring from $ring"
done
[ "$ring" = "$fifteenth" ] || fail "the grid's ring did not come to $fifteenth (it is on '$ring')"
xdotool key Return
wait_until 20 shows label "^$fifteenth\$" || fail "Enter on the 15th opened no timeline of that day"
screenshot e2e-dashboard-calendar-day.png
log "calendar: the 15th of last month, chosen with the keys, opened its timeline"

# An edit of the record being tracked (the dashboard's own) survives the next heartbeat.
# The sheets are windows of their own, so the dashboard's record began when
# the last one closed; the times of a record under a minute cannot be edited
# apart, so it is given a minute first.
live_id=$(sql "SELECT id FROM activities WHERE bundle_id = 'tidewatch' ORDER BY id DESC LIMIT 1")
wait_until 120 sql_is 1 "SELECT duration_seconds >= 60 FROM activities WHERE id = $live_id" \
  || fail "the dashboard's record did not reach a minute"
tab Timeline timeline
click "check box" "^List view$"
click "push button" "^Today$"
wait_until 20 shows label "^$(date +'%-d %B %Y')\$" || fail "Today did not come back"
PICK=last list_row "^Tidewatch$"
PICK=last click "list item" "^Tidewatch$"
click "push button" "^Edit activity: Tidewatch$"
wait_until 20 control "push button" "^Save Changes$" || fail "no edit sheet"
sheet=$(xdotool search --onlyvisible --name "^Edit Activity" | head -n 1)
[ -n "$sheet" ] || fail "no window of the edit sheet"
AREA=$(geometry "$sheet") click "$BUTTON" "^Research$"
screenshot e2e-dashboard-edit-sheet.png
click "push button" "^Save Changes$"
wait_until 20 sql_is 11 "SELECT category_id FROM activities WHERE id = $live_id" || fail "the edit of the live record was not stored"
ended=$(sql "SELECT IFNULL(end_time, 0) FROM activities WHERE id = $live_id")
wait_until 45 sql_is 1 "SELECT IFNULL(end_time, 0) > $ended FROM activities WHERE id = $live_id" \
  || fail "no heartbeat after the edit"
[ "$(sql "SELECT category_id FROM activities WHERE id = $live_id")" = 11 ] || fail "the heartbeat undid the edit of the live record"
log "edit of the live record survived a heartbeat"

controls >"$WORK/dashboard-controls.txt"
cp "$WORK/dashboard-controls.txt" "$BUILD/e2e-dashboard-controls.txt"
log "passed"
