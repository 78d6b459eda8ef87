#!/usr/bin/env bash
# SIGTERM (the session ending), SIGINT and SIGHUP quit Tidewatch as "Quit
# Tidewatch" does: the program leaves its event loop and exits with status 0
# instead of dying by the signal (143, 130, 129). A signal it was started
# with ignored (nohup) stays ignored.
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

# Started with the signals' default actions: a script's background job
# would otherwise inherit SIGINT ignored.
start() { # NAME, then env options
    local name=$1; shift
    # A home of its own each time: a fresh start, and no lock of the last run.
    private_home "$WORK/$name"
    env --default-signal=TERM,INT,HUP "$@" "$tidewatch" >"$WORK/$name.out" 2>"$WORK/$name.err" &
    pid=$!
    PIDS+=("$pid")
    wait_until 20 tracking "$name" || fail "$name: Tidewatch did not start: $(cat "$WORK/$name.err")"
    # Let the event loop run with its windows and tracking in place.
    wait_until 20 test -s "$DB" || fail "$name: no database"
    sleep 1
}
ends_with() { # NAME STATUS
    timeout 20 tail --pid="$pid" -f /dev/null || fail "$1: Tidewatch did not end"
    wait "$pid"
    local status=$?
    [ "$status" -eq "$2" ] || fail "$1: exit status $status, expected $2; stderr: $(cat "$WORK/$1.err")"
}

for signal in TERM INT HUP; do
    start "$signal"
    kill -s "$signal" "$pid"
    ends_with "$signal" 0
    echo "ok: SIG$signal quits with status 0"
done

# Started as by nohup, SIGHUP stays ignored; SIGTERM still quits.
start nohup --ignore-signal=HUP
kill -s HUP "$pid"
sleep 1
kill -0 "$pid" || fail "nohup: SIGHUP ended Tidewatch although it was started ignoring it"
kill -s TERM "$pid"
ends_with nohup 0
echo "ok: an ignored SIGHUP stays ignored"
