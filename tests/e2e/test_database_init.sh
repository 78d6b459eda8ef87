#!/usr/bin/env bash
# A data folder that cannot be made stops Tidewatch at once with a message on
# standard error and a failure status. Started without a terminal (as from a
# menu) on a real screen, the message also shows in a dialog; under the
# offscreen platform nobody could see one, so none blocks the process. While
# the dialog is up, the session's SIGTERM, SIGINT and SIGHUP end the program
# with the same status. A database file the user may only read is refused
# without a trace beside it, and starts again once it is writable.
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

# 3. The session asks the program to end while the dialog is up: it ends at
# once, with the failure's status, as it would have without the dialog.
for signal in TERM INT HUP; do
    # Not through failing_start: $! must be the program, not a subshell. And
    # a script's background job would otherwise start with SIGINT ignored.
    HOME="$tmp" XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/not-a-folder" QT_QPA_PLATFORM=xcb \
        env --default-signal=TERM,INT,HUP "$tidewatch" </dev/null >"$tmp/out-$signal" 2>"$tmp/err-$signal" &
    pid=$!
    PIDS+=("$pid")
    wait_until 20 dialog || fail "SIG$signal: no dialog; stderr was: $(cat "$tmp/err-$signal")"
    kill -s "$signal" "$pid"
    timeout 20 tail --pid="$pid" -f /dev/null || fail "SIG$signal did not end the program while its dialog was open"
    wait "$pid"
    status3=$?
    [ "$status3" -eq "$status" ] || fail "status $status3 after SIG$signal, expected $status"
    echo "ok: SIG$signal during the dialog ends the program with status $status3"
done

# 4. A database the user may only read (chmod 444). Root may write any file,
# so the starts run as an ordinary user, with a home and a copy of the
# program it can reach.
if [ "$(id -u)" -eq 0 ]; then
    user=nobody
    as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups --)
else
    as_user=()
fi
ro=$tmp/readonly
mkdir -p "$ro/home" "$ro/run" "$ro/bin"
cp "$tidewatch" "$ro/bin/tidewatch"
chmod 755 "$tmp" "$ro" "$ro/bin"
chmod 700 "$ro/run"
[ "$(id -u)" -eq 0 ] && chown -R "$user" "$ro/home" "$ro/run"
data=$ro/home/.local/share/Tidewatch
# Offscreen and without a terminal, as the user; setpriv and env replace
# themselves with the program, so $! is its process.
user_tidewatch=("${as_user[@]}" env -u DBUS_SESSION_BUS_ADDRESS --default-signal=TERM,INT,HUP HOME="$ro/home"
    XDG_RUNTIME_DIR="$ro/run" XDG_DATA_HOME="$ro/home/.local/share" XDG_CONFIG_HOME="$ro/home/.config"
    XDG_CACHE_HOME="$ro/home/.cache" QT_QPA_PLATFORM=offscreen "$ro/bin/tidewatch")
tracking() { grep -q '^Tidewatch is tracking into ' "$tmp/$1.out"; }
# Starts, waits until it tracks, and quits it as the session would.
start_and_quit() { # NAME
    "${user_tidewatch[@]}" </dev/null >"$tmp/$1.out" 2>"$tmp/$1.err" &
    local pid=$!
    PIDS+=("$pid")
    wait_until 30 tracking "$1" || fail "$1: Tidewatch did not start: $(cat "$tmp/$1.err")"
    kill -s TERM "$pid"
    timeout 20 tail --pid="$pid" -f /dev/null || fail "$1: Tidewatch did not end"
    wait "$pid" || fail "$1: exit status $? after SIGTERM"
}
listing() { (cd "$data" && find . -printf '%p %m %s\n' | sort); }

start_and_quit first
[ -f "$data/tracker.db" ] || fail "the first start made no database"
chmod 444 "$data/tracker.db"
before=$(listing)
"${as_user[@]}" test -w "$data/tracker.db" && fail "the user can still write the read-only file"
"${user_tidewatch[@]}" </dev/null >"$tmp/readonly.out" 2>"$tmp/readonly.err"
status4=$?
[ "$status4" -eq "$status" ] || fail "read-only: status $status4, expected $status; stderr: $(cat "$tmp/readonly.err")"
grep -q '^Database init failed: .*can only be read' "$tmp/readonly.err" \
    || fail "read-only: unexpected message: $(cat "$tmp/readonly.err")"
after=$(listing)
[ "$after" = "$before" ] || fail "the refused start changed the folder:
before: $before
after:  $after"
echo "ok: a read-only database is refused ($(head -n1 "$tmp/readonly.err")) and the folder is as it was"

chmod 644 "$data/tracker.db"
start_and_quit fixed
echo "ok: once the file is writable again, Tidewatch starts"
