# Scenario A: tracking, approval, the tray, a crash and quitting.
# Sourced by test_end_to_end.sh inside its private desktop.

# Records in start order: app|bundle|title|category|confidence|needs|approved|duration|has_end
records() {
  sql "SELECT app_name, IFNULL(bundle_id,''), IFNULL(window_title,''), IFNULL(category_id,''), confidence,
              needs_approval, is_approved, duration_seconds, end_time IS NOT NULL
       FROM activities ORDER BY start_time, id"
}

near() { # VALUE EXPECTED TOLERANCE
  [ "$1" -ge $(( $2 - $3 )) ] && [ "$1" -le $(( $2 + $3 )) ]
}

term1=$(open_client BuildTerm "main.cpp - build" xterm -class BuildTerm -T "main.cpp - build" -e sleep 900)
logo=$(open_client XLogo xlogo xlogo)
term2=$(open_client BuildTerm "notes" xterm -class BuildTerm -T "notes" -e sleep 900)
activate "$term1"
start_tidewatch
wait_until 15 sql_is 1 'SELECT COUNT(*) FROM activities' || fail "no first record"
log "tracking started"

sleep 12; activate "$logo"       # stretch 1: term1 for 12 s
sleep 3;  activate "$term2"       # stretch 2: the logo viewer for 3 s, too short to keep
sleep 12; activate "$logo"       # stretch 3: term2 for 12 s
sleep 35
open_clock=$(sql "SELECT end_time IS NOT NULL FROM activities WHERE app_name='Logo Viewer' ORDER BY id DESC LIMIT 1")
[ "$open_clock" = 1 ] || fail "the heartbeat did not keep the open record's end time current"
sleep 5;  activate "$term1"       # stretch 4: the logo viewer for 40 s, unsure, so it waits for approval

wait_until 15 tidewatch_window_of_width 340 || fail "no approval popup after a 40 s unsure record"
popup=$(tidewatch_window_of_width 340)
read -r px py pw ph <<<"$(geometry "$popup")"
log "approval popup at $px,$py ${pw}x$ph"
[ "$(printf '%d' "$(active_window)")" = "$term1" ] || fail "the popup took the focus"
screenshot e2e-approval-popup.png

# The first chip is the first clickable thing from the top of the left column.
logo_id=$(sql "SELECT id FROM activities WHERE app_name='Logo Viewer' ORDER BY duration_seconds DESC LIMIT 1")
chosen=""
for dy in $(seq 30 4 $(( ph - 30 ))); do
  xdotool mousemove $(( px + 60 )) $(( py + dy )) click 1
  sleep 0.3
  chosen=$(sql "SELECT category_id FROM activities WHERE id=$logo_id AND is_approved=1 AND needs_approval=0")
  [ -n "$chosen" ] && break
done
[ -n "$chosen" ] || fail "clicking the chips stored no category"
xdotool mousemove 640 400
log "chose category $chosen for the logo viewer"
[ "$(sql "SELECT category_id FROM learned_rules WHERE rule_type='bundle_id' AND rule_key='org.example.Logo'")" = "$chosen" ] \
  || fail "no learned rule for the logo viewer"
wait_until 5 bash -c "! xwininfo -id $popup | grep -q IsViewable" || fail "the popup stayed after the answer"

activate "$logo"; sleep 12; activate "$term1"   # stretch 5: the logo viewer again, classified directly
sleep 2
log "records:"; records | sed 's/^/    /'

mapfile -t rows < <(records)
check_row() { # INDEX APP TITLE CATEGORY DURATION
  IFS='|' read -r app bundle title cat conf needs approved dur hasend <<<"${rows[$1]}"
  [ "$app" = "$2" ] || fail "record $1 is '$app', expected '$2'"
  [ "$title" = "$3" ] || fail "record $1 has title '$title', expected '$3'"
  [ "$cat" = "$4" ] || fail "record $1 has category '$cat', expected '$4'"
  near "$dur" "$5" 3 || fail "record $1 lasted $dur s, expected about $5"
}
check_row 0 "Build Shell" "main.cpp - build" 1 12
check_row 1 "Build Shell" "notes" 21 12   # no rule knows a title without a code file
check_row 2 "Logo Viewer" "xlogo" "$chosen" 40
check_row 4 "Logo Viewer" "xlogo" "$chosen" 12
[ "$(echo "${rows[0]}" | cut -d'|' -f2)" = "org.example.BuildTerm" ] || fail "wrong identifier for the terminal"
[ "$(echo "${rows[2]}" | cut -d'|' -f2)" = "org.example.Logo" ] || fail "wrong identifier for the logo viewer"
IFS='|' read -r _ _ _ _ conf needs approved _ _ <<<"${rows[4]}"
[ "$conf" = "0.99" ] && [ "$needs" = 0 ] && [ "$approved" = 1 ] || fail "the learned rule did not decide: ${rows[4]}"
# The open record is left out: a heartbeat just after it began gives it an end and 0 s.
[ "$(sql "SELECT COUNT(*) FROM activities WHERE duration_seconds < 5 AND end_time IS NOT NULL
          AND id < (SELECT MAX(id) FROM activities)")" = 0 ] \
  || fail "a stretch under 5 s was kept"
log "tracking and approval checked"

# A crash in the middle of a stretch loses nothing but the time since the last heartbeat.
open_id=$(sql "SELECT MAX(id) FROM activities")
wait_until 40 sql_is 1 "SELECT end_time IS NOT NULL FROM activities WHERE id=$open_id" \
  || fail "no heartbeat for the open record"
before=$(sql "SELECT id, start_time, end_time, duration_seconds FROM activities ORDER BY id")
kill -9 "$TW_PID"; wait "$TW_PID" 2>/dev/null || true
sleep 2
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
xdotool key Escape; sleep 0.5
xdotool mousemove 640 400 click 1; sleep 0.5

# Quit from the tray menu: the last entry is "Quit Tidewatch".
xdotool mousemove $(( ix + iw / 2 )) $(( iy + ih / 2 )) click 3
sleep 1
screenshot e2e-tray-menu.png
xdotool key Up Return
wait_until 10 bash -c "! kill -0 $TW_PID" || fail "Quit Tidewatch did not end the program"
[ "$(sqlite3 "$DB" 'PRAGMA integrity_check')" = ok ] || fail "database damaged after quitting"
log "tray and quit checked"
