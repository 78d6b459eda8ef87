#!/usr/bin/env bash
# A data folder that cannot be made stops Tidewatch at once with a message on
# standard error and a failure status. Started without a terminal (as from a
# menu) on a real screen, the message also shows in a dialog; under the
# offscreen platform nobody could see one, so none blocks the process.
set -uo pipefail
tidewatch=$1
BUILD=$(realpath "$2")
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
run_inside_desktop 120 "$0" "$@"

trap remove_desktop EXIT
make_work
tmp=$WORK
touch "$tmp/not-a-folder"
# Its own runtime folder, so a Tidewatch running elsewhere cannot answer in its place.
mkdir -m 700 "$tmp/run"
failing_start() { # PLATFORM, then the command's own arguments
    local platform=$1; shift
    HOME="$tmp" XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/not-a-folder" QT_QPA_PLATFORM=$platform "$@"
}

# 1. Offscreen, no terminal: the message and the status, and no dialog to wait on.
failing_start offscreen timeout 60 "$tidewatch" </dev/null >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "expected a failure status, got $status"
grep -q '^Database init failed: ' "$tmp/err" || fail "missing message; stderr was: $(cat "$tmp/err")"
echo "ok: status $status, $(head -n1 "$tmp/err")"

# 2. On the X server, no terminal: the same message on standard error and in a
# dialog; closing it ends the program with the same status.
start_openbox
failing_start xcb "$tidewatch" </dev/null >"$tmp/out2" 2>"$tmp/err2" &
pid=$!
PIDS+=("$pid")
dialog() { xdotool search --onlyvisible --name '^Tidewatch$' | head -n1 | grep .; }
wait_until 20 dialog || fail "no dialog; stderr was: $(cat "$tmp/err2")"
grep -q '^Database init failed: ' "$tmp/err2" || fail "missing message with the dialog: $(cat "$tmp/err2")"
screenshot e2e-startup-failure.png
kill -0 "$pid" || fail "the program ended while its dialog was open"
xdotool windowactivate --sync "$(dialog)" key Return
timeout 20 tail --pid="$pid" -f /dev/null || fail "closing the dialog did not end the program"
wait "$pid"
status2=$?
[ "$status2" -eq "$status" ] || fail "status $status2 after the dialog, expected $status"
echo "ok: a dialog showed the message; status $status2 once it was closed"
