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
# A window in front, so that each run samples something.
term=$(open_client XTerm notes xterm -T notes -e sleep 900)
activate "$term"

tracking() { grep -q '^Tidewatch is tracking into ' "$WORK/$1.out"; }
sampled() { grep -q '^tidewatch\.sampler: sample ' "$WORK/$1.err"; }
gone() { ! kill -0 "$1" 2>/dev/null; }
# signal_is PID caught|ignored NUMBER: the kernel's own record of what the
# process does with the signal (/proc/PID/status, a mask with bit NUMBER-1).
signal_is() {
    local field=SigCgt mask
    [ "$2" = ignored ] && field=SigIgn
    mask=$(sed -n "s/^$field:\s*//p" "/proc/$1/status") || return 1
    (( (16#$mask >> ($3 - 1)) & 1 ))
}

# Started with the signals' default actions: a script's background job
# would otherwise inherit SIGINT ignored.
start() { # NAME, then env options
    local name=$1; shift
    # A home of its own each time: a fresh start, and no lock of the last run.
    private_home "$WORK/$name"
    env --default-signal=TERM,INT,HUP "$@" QT_LOGGING_RULES="tidewatch.sampler.debug=true" "$tidewatch" \
        >"$WORK/$name.out" 2>"$WORK/$name.err" &
    pid=$!
    PIDS+=("$pid")
    wait_until 20 tracking "$name" || fail "$name: Tidewatch did not start: $(cat "$WORK/$name.err")"
    wait_until 20 test -s "$DB" || fail "$name: no database"
    # The signal comes to a running event loop with tracking in place: a first sample taken.
    wait_until 20 sampled "$name" || fail "$name: no sample taken"
}
ends_with() { # NAME STATUS
    wait_until 20 gone "$pid" || fail "$1: Tidewatch did not end"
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
# An ignored signal is dropped as it is sent: alive just after, alive for good.
signal_is "$pid" ignored 1 || fail "nohup: Tidewatch took over SIGHUP although it was started ignoring it"
signal_is "$pid" caught 15 || fail "nohup: SIGTERM is not caught"
kill -s HUP "$pid"
kill -0 "$pid" || fail "nohup: SIGHUP ended Tidewatch although it was started ignoring it"
kill -s TERM "$pid"
ends_with nohup 0
echo "ok: an ignored SIGHUP stays ignored"
