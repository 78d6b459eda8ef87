# Scenario B: away and back, and an answer given minutes later.
# Sourced by test_end_to_end.sh inside its private desktop.

term=$(open_client BuildTerm "main.cpp - build" xterm -class BuildTerm -T "main.cpp - build" -e sleep 900)
activate "$term"
start_tidewatch
wait_until 15 sql_is 1 'SELECT COUNT(*) FROM activities' || fail "no first record"

# Leave the input alone past the 5-minute mark.
xdotool mousemove 5 700
last_input=$(date +%s)
log "hands off"
wait_until 200 sql_is 1 "SELECT COUNT(*) FROM activities WHERE app_name='Away' AND category_id=15" \
  || fail "no Away record after the idle threshold"
while [ $(( $(date +%s) - last_input )) -lt 312 ]; do sleep 1; done
xdotool mousemove 640 400
returned=$(date +%s)
log "back"

wait_until 15 tidewatch_window_of_width 340 || fail "no welcome-back popup after a long absence"
popup=$(tidewatch_window_of_width 340)
read -r px py pw ph <<<"$(geometry "$popup")"
log "welcome-back popup at $px,$py ${pw}x$ph"
screenshot e2e-welcome-back.png
[ $(( px + pw )) -ge 1250 ] && [ $(( px + pw )) -le 1262 ] || fail "popup not 20 px from the right edge"
[ $(( py + ph )) -ge 770 ] && [ $(( py + ph )) -le 782 ] || fail "popup not 20 px from the bottom edge"
[ "$(printf '%d' "$(active_window)")" = "$term" ] || fail "the popup took the focus"

away_id=$(sql "SELECT id FROM activities WHERE app_name='Away' ORDER BY id DESC LIMIT 1")
# Answer well after the record's start has left the last idle-time-plus-a-minute window.
while [ $(( $(date +%s) - returned )) -lt 190 ]; do sleep 1; done
AREA="$px $py $pw $ph" click "push button" "^Meeting\$"
wait_until 10 sql_is 6 "SELECT category_id FROM activities WHERE id=$away_id" || fail "the late answer was not stored"
[ "$(sql "SELECT is_approved FROM activities WHERE id=$away_id")" = 1 ] || fail "the answered record is not approved"
wait_until 5 bash -c "! xwininfo -id $popup | grep -q IsViewable" || fail "the popup stayed after the answer"
[ "$(sql 'PRAGMA integrity_check')" = ok ] || fail "database damaged"
