#!/usr/bin/env bash
# The keyboard and the accessibility bus on a real X server. The status
# popover, a popup window, is listed on the bus with its controls, and its
# "Open Dashboard" is clicked where the bus says it is. On the dashboard's
# timeline the chapter cards of the canvas are on the bus, named with their
# title, span and duration; a card is chosen with the keyboard alone, its
# panel opens, and Esc closes it. Then the dashboard's tasks by the keyboard
# alone, followed on the bus: a task added with Return keeps the keyboard; a
# calendar day opened with Return takes it to the timeline.
# Screen grabs go to <build>/screenshots/e2e-keyboard-*.png.
#   usage: test_keyboard_a11y.sh TIDEWATCH BUILD_DIR
set -uo pipefail
TIDEWATCH=$(realpath "$1")
BUILD=$(realpath "$2")
SCENARIO=keyboard
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
# Days are read off the dashboard: the run takes place at midday (see midday_zone).
export TZ=$(midday_zone)
run_inside_desktop 300 "$0" "$@"
# shellcheck source=a11y.sh
source "$(dirname "$0")/a11y.sh"

trap remove_desktop EXIT
make_work
private_home
export LC_ALL=C.UTF-8
on_fail() {
  screenshot e2e-keyboard-failure.png
  echo "--- what Tidewatch shows on the accessibility bus"
  controls | head -n 120
  echo "--- spawned.log (tail)"; tail -n 30 "$WORK/spawned.log"
}

start_notifications
start_openbox
start_trayer
start_accessibility_bus
start_tidewatch

# Two records at the start of today, beside the running program, so that they
# are today's and the day's first chapters whatever the time now.
midnight=$(date -d 'today 00:00' +%s)
sqlite3 -cmd ".timeout 10000" "$DB" "INSERT INTO activities
  (app_name, bundle_id, window_title, category_id, is_approved, start_time, end_time, duration_seconds) VALUES
  ('Writer', 'org.example.writer', 'Quarterly report', 3, 1, $((midnight + 1)), $((midnight + 1801)), 1800),
  ('Sheets', 'org.example.sheets', 'Budget sheet', 9, 1, $((midnight + 3600)), $((midnight + 5400)), 1800)" \
  || fail "cannot write today's records"

# 1. The popover, a popup window, is on the bus with its controls.
wait_until 20 icon_window || fail "the icon was not embedded in the tray"
read -r ix iy iw ih <<<"$(geometry "$(icon_window)")"
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 1
wait_until 20 control "" "^Today's summary\$" || fail "the popover is not on the accessibility bus"
wait_until 20 control "push button" "^Open Dashboard\$" || fail "the popover's Open Dashboard is not on the bus"
control "push button" "^Start\$" >/dev/null || fail "the popover's timer button is not on the bus"
screenshot e2e-keyboard-popover.png
log "the popover and its controls are on the bus"
click "push button" "^Open Dashboard\$"
wait_until 20 control "list" "^Tabs\$" || fail "the popover's Open Dashboard opened no dashboard"
hides "" "^Today's summary\$" || fail "the popover stayed on the bus after it closed"
dashboard=$(tidewatch_window_of_width 1100) || fail "no dashboard window 1100 wide"
activate "$dashboard"
log "the dashboard opened from the popover"

# 2. The canvas: it takes the keyboard focus from the bus, as a screen
# reader gives it; Home goes to the day's first card and brings it into view.
# The canvas is named with the day it shows.
wait_until 20 control "list" "^Day timeline, " || fail "no canvas on the bus"
canvas=$(name_of list "^Day timeline, ")
wait_until 20 focus_on "$canvas" || fail "the canvas took no focus from the bus"
xdotool key Home
first="^Quarterly report, 00:00 .+ 00:30, 30m 0s\$"
wait_until 20 control "list item" "$first" || fail "the first chapter card is not on the bus by its name"
hides label "^Span\$" || fail "a chapter's panel is open before Enter"
xdotool key Return
wait_until 20 shows label "^Span\$" || fail "Enter on the first card opened no panel"
shows label "^Quarterly report\$" || fail "the panel is not the first card's"
screenshot e2e-keyboard-chapter.png
xdotool key Escape
wait_until 20 hides label "^Span\$" || fail "Esc did not close the chapter's panel"
log "the first card, chosen by Home and Enter, closed by Esc"

# The next card is one arrow away; its panel names it.
xdotool key Down
wait_until 20 control "list item" "^Budget sheet, 01:00 .+ 01:30, 30m 0s\$" || fail "the second card is not on the bus"
xdotool key Return
wait_until 20 shows label "^Budget sheet\$" || fail "Down and Enter did not open the second card's panel"
screenshot e2e-keyboard-second-chapter.png
xdotool key Escape
wait_until 20 hides label "^Span\$" || fail "Esc did not close the second card's panel"
focused list "^Day timeline, " || fail "the keyboard left the canvas when the panel closed"

# 3. The sidebar by Shift+Tab; the focus tab; a task added with Return.
key_until_focused shift+Tab 30 list "^Tabs\$" || fail "Shift+Tab never reached the sidebar's tabs"
xdotool key Down
wait_until 20 has_state "list item" "^Focus\$" selected || fail "Down in the sidebar did not choose the focus tab"
key_until_focused Tab 20 "push button" "^Add task\$" || fail "Tab never reached Add task"
xdotool key Return
wait_until 20 focused text "^New task\$" || fail "Add task did not put the keyboard in the new task's field"
xdotool type --delay 20 "Walk the dog"
xdotool key Return
wait_until 20 focused "" "^Walk the dog\$" || fail "the added task did not keep the keyboard"
screenshot e2e-keyboard-task-added.png
log "a task added from the keyboard keeps it"

# 4. The calendar: a day heard by its name, opened with Return, and the timeline takes the keyboard.
key_until_focused shift+Tab 30 list "^Tabs\$" || fail "Shift+Tab never reached the sidebar's tabs again"
xdotool key Down
wait_until 20 has_state "list item" "^Calendar\$" selected || fail "Down did not choose the calendar"
key_until_focused Tab 20 "list item" ", today\$" || fail "Tab never reached today's cell of the month"
screenshot e2e-keyboard-calendar.png
# The day is heard as the timeline takes the keyboard: its list is named with the date.
opened=$(name_of "list item" ", today\$" | cut -d, -f1)
xdotool key Return
wait_until 20 focused list "^(Day timeline|Activities), $opened\$" \
  || fail "the opened day ($opened) did not take the keyboard to the timeline named with it"
has_state "list item" "^Timeline\$" selected || fail "Return on a day did not show the timeline"
log "a calendar day opened from the keyboard keeps it"

log "passed"
