# Scenario A: tracking, approval, the tray, a crash and quitting.
# Sourced by test_end_to_end.sh inside its private desktop.

# Records in start order: app|bundle|title|category|confidence|needs|approved|duration|has_end
records() {
  sql "SELECT app_name, IFNULL(bundle_id,''), IFNULL(window_title,''), IFNULL(category_id,''), confidence,
              needs_approval, is_approved, duration_seconds, end_time IS NOT NULL
       FROM activities ORDER BY start_time, id"
}

# Each stretch's record is checked against the moments this script switched
# windows, not against the seconds it meant to wait: on a loaded machine the
# waits run long. An activation is sampled at once; a missed one by the next
# 4-second sample, so a record starts and ends within SLACK of its switches.
SLACK=5
now() { date +%s.%N; }
# switch_to WINDOW NAME: activates WINDOW and remembers the moment as SWITCH_NAME.
switch_to() { printf -v "SWITCH_$2" '%s' "$(now)"; activate "$1"; }
# wait_past NAME SECONDS: until SECONDS have passed since switch NAME.
wait_past() {
  local since="SWITCH_$1"
  while awk -v s="${!since}" -v d="$2" -v n="$(now)" 'BEGIN { exit !(n < s + d) }'; do sleep 0.2; done
}

term1=$(open_client BuildTerm "main.cpp - build" xterm -class BuildTerm -T "main.cpp - build" -e sleep 900)
logo=$(open_client XLogo xlogo xlogo)
term2=$(open_client BuildTerm "notes" xterm -class BuildTerm -T "notes" -e sleep 900)
activate "$term1"
start_tidewatch
wait_until 15 sql_is 1 'SELECT COUNT(*) FROM activities' || fail "no first record"
log "tracking started"

# Stretch 1: term1 from here for 12 s (its record began at the start).
SWITCH_s1=$(sql "SELECT start_time FROM activities ORDER BY id LIMIT 1")
wait_past s1 12; switch_to "$logo" s2
# Stretch 2: the logo viewer for 1 s, too short to keep, with a margin no
# sampler delay crosses.
wait_past s2 1;  switch_to "$term2" s3
# Stretch 3: term2 for 12 s.
wait_past s3 12; switch_to "$logo" s4
# Stretch 4: the logo viewer for 40 s, unsure, so it waits for approval; the
# heartbeat keeps its end time current meanwhile.
wait_until 40 sql_is 1 "SELECT end_time IS NOT NULL FROM activities WHERE app_name='Logo Viewer' ORDER BY id DESC LIMIT 1" \
  || fail "the heartbeat did not keep the open record's end time current"
wait_past s4 40; switch_to "$term1" s5

wait_until 15 tidewatch_window_of_width 340 || fail "no approval popup after a 40 s unsure record"
popup=$(tidewatch_window_of_width 340)
read -r px py pw ph <<<"$(geometry "$popup")"
log "approval popup at $px,$py ${pw}x$ph"
[ "$(printf '%d' "$(active_window)")" = "$term1" ] || fail "the popup took the focus"
screenshot e2e-approval-popup.png

# The answer is the popup's first chip, found on the accessibility bus.
logo_id=$(sql "SELECT id FROM activities WHERE app_name='Logo Viewer' ORDER BY duration_seconds DESC LIMIT 1")
chosen=""
answered() { chosen=$(sql "SELECT category_id FROM activities WHERE id=$logo_id AND is_approved=1 AND needs_approval=0"); [ -n "$chosen" ]; }
AREA="$px $py $pw $ph" click "push button" "."
wait_until 10 answered || fail "clicking the first chip stored no category"
xdotool mousemove 640 400
log "chose category $chosen for the logo viewer"
[ "$(sql "SELECT category_id FROM learned_rules WHERE rule_type='bundle_id' AND rule_key='org.example.Logo'")" = "$chosen" ] \
  || fail "no learned rule for the logo viewer"
wait_until 5 bash -c "! xwininfo -id $popup | grep -q IsViewable" || fail "the popup stayed after the answer"

# The terminal since the popup came: 12 s at least, however quickly the
# answer was given, so that it is kept as a record of its own.
wait_past s5 12
# Stretch 5: the logo viewer again for 12 s, classified directly.
switch_to "$logo" s6; wait_past s6 12; switch_to "$term1" s7
wait_until 15 sql_is 1 "SELECT COUNT(*) FROM activities WHERE app_name='Logo Viewer' AND start_time >= $SWITCH_s6 - 1
                        AND end_time >= $SWITCH_s7 - 1" || fail "the last logo viewer stretch did not end"
log "records:"; records | sed 's/^/    /'

mapfile -t rows < <(records)
check_row() { # INDEX APP TITLE CATEGORY FROM_SWITCH TO_SWITCH
  IFS='|' read -r app bundle title cat conf needs approved dur hasend <<<"${rows[$1]}"
  [ "$app" = "$2" ] || fail "record $1 is '$app', expected '$2'"
  [ "$title" = "$3" ] || fail "record $1 has title '$title', expected '$3'"
  [ "$cat" = "$4" ] || fail "record $1 has category '$cat', expected '$4'"
  local from="SWITCH_$5" to="SWITCH_$6" start end
  read -r start end <<<"$(sql "SELECT start_time, end_time FROM activities ORDER BY start_time, id LIMIT 1 OFFSET $1" | tr '|' ' ')"
  awk -v s="$start" -v e="$end" -v d="$dur" -v a="${!from}" -v b="${!to}" -v k=$SLACK \
    'BEGIN { exit !(s >= a - 1 && s <= a + k && e >= b - 1 && e <= b + k && d >= e - s - 1 && d <= e - s + 1) }' \
    || fail "record $1 ran $start..$end ($dur s); the script switched to it at ${!from} and away at ${!to}"
}
check_row 0 "Build Shell" "main.cpp - build" 1 s1 s2
check_row 1 "Build Shell" "notes" 21 s3 s4   # no rule knows a title without a code file
check_row 2 "Logo Viewer" "xlogo" "$chosen" s4 s5
check_row 3 "Build Shell" "main.cpp - build" 1 s5 s6
check_row 4 "Logo Viewer" "xlogo" "$chosen" s6 s7
[ "$(echo "${rows[0]}" | cut -d'|' -f2)" = "org.example.BuildTerm" ] || fail "wrong identifier for the terminal"
[ "$(echo "${rows[2]}" | cut -d'|' -f2)" = "org.example.Logo" ] || fail "wrong identifier for the logo viewer"
IFS='|' read -r _ _ _ _ conf needs approved _ _ <<<"${rows[4]}"
[ "$conf" = "0.99" ] && [ "$needs" = 0 ] && [ "$approved" = 1 ] || fail "the learned rule did not decide: ${rows[4]}"
# The second stretch was dropped, and nothing else under 5 s was kept. The
# open record is left out: a heartbeat just after it began gives it an end and 0 s.
[ "$(sql "SELECT COUNT(*) FROM activities WHERE start_time >= $SWITCH_s2 - 1 AND start_time < $SWITCH_s3 - 1")" = 0 ] \
  || fail "the 1 s stretch of the logo viewer was kept"
[ "$(sql "SELECT COUNT(*) FROM activities WHERE duration_seconds < 5 AND end_time IS NOT NULL
          AND id < (SELECT MAX(id) FROM activities)")" = 0 ] \
  || fail "a stretch under 5 s was kept"
log "tracking and approval checked"

# A crash in the middle of a stretch loses nothing but the time since the last heartbeat.
open_id=$(sql "SELECT MAX(id) FROM activities")
wait_until 40 sql_is 1 "SELECT end_time IS NOT NULL FROM activities WHERE id=$open_id" \
  || fail "no heartbeat for the open record"
# Stopped first, so no heartbeat can land between the look and the crash.
kill -STOP "$TW_PID"
before=$(sql "SELECT id, start_time, end_time, duration_seconds FROM activities ORDER BY id")
kill -9 "$TW_PID"; wait "$TW_PID" 2>/dev/null || true
start_tidewatch
wait_until 15 sql_is 1 "SELECT MAX(id) > $open_id FROM activities" || fail "no new record after the restart"
after=$(sql "SELECT id, start_time, end_time, duration_seconds FROM activities WHERE id <= $open_id ORDER BY id")
[ "$before" = "$after" ] || fail "records changed across the crash"
[ "$(sql 'PRAGMA integrity_check')" = ok ] || fail "database damaged by the crash"
log "crash and restart checked"

# The tray: the icon is embedded in trayer, a click opens the popover.
trayer_win=$(xdotool search --classname trayer | head -n 1)
wait_until 15 bash -c "xwininfo -root -tree | grep -A50 -i '\"panel\"' | grep -q -i tidewatch" \
  || { xwininfo -root -tree | head -n 60; fail "no Tidewatch icon in the tray"; }
icon=$(xwininfo -root -tree | grep -A50 -i '"panel"' | grep -i tidewatch | head -n 1 | awk '{print $1}')
read -r ix iy iw ih <<<"$(geometry "$icon")"
log "tray icon at $ix,$iy ${iw}x$ih"
xdotool mousemove $(( ix + iw / 2 )) $(( iy + ih / 2 )) click 1
wait_until 10 tidewatch_window_of_width 320 || fail "clicking the tray icon opened no popover"
screenshot e2e-popover.png
popover_gone() { ! tidewatch_window_of_width 320 >/dev/null; }
xdotool key Escape
wait_until 3 popover_gone || { click_middle $(geometry "$term1"); wait_until 10 popover_gone; } \
  || fail "neither Escape nor a click on a terminal closed the popover"

# Quit from the tray menu: the last entry is "Quit Tidewatch".
xdotool mousemove $(( ix + iw / 2 )) $(( iy + ih / 2 )) click 3
wait_until 10 tray_menu || fail "a right click on the icon opened no menu"
screenshot e2e-tray-menu.png
choose_in_tray_menu Up Return || fail "the tray menu took no keys"
wait_until 10 bash -c "! kill -0 $TW_PID" || fail "Quit Tidewatch did not end the program"
[ "$(sqlite3 "$DB" 'PRAGMA integrity_check')" = ok ] || fail "database damaged after quitting"
log "tray and quit checked"
