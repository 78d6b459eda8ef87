#!/usr/bin/env bash
# SIGTERM (the session ending), SIGINT and SIGHUP quit Tidewatch as "Quit
# Tidewatch" does: the program leaves its event loop and exits with status 0
# instead of dying by the signal (143, 130, 129).
set -uo pipefail
tidewatch=$1
BUILD=$(realpath "$2")
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
run_inside_desktop 120 "$0" "$@"

trap remove_desktop EXIT
make_work
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
start_openbox

tracking() { grep -q '^Tidewatch is tracking into ' "$WORK/$1.out"; }

for signal in TERM INT HUP; do
    # A home of its own each time: a fresh start, and no lock of the last run.
    private_home "$WORK/$signal"
    "$tidewatch" >"$WORK/$signal.out" 2>"$WORK/$signal.err" &
    pid=$!
    PIDS+=("$pid")
    wait_until 20 tracking "$signal" || fail "SIG$signal: Tidewatch did not start: $(cat "$WORK/$signal.err")"
    # Let the event loop run with its windows and tracking in place.
    wait_until 20 test -s "$DB" || fail "SIG$signal: no database"
    sleep 1
    kill -s "$signal" "$pid"
    timeout 20 tail --pid="$pid" -f /dev/null || fail "SIG$signal: Tidewatch did not end"
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || fail "SIG$signal: exit status $status, expected 0; stderr: $(cat "$WORK/$signal.err")"
    echo "ok: SIG$signal quits with status 0"
done
