#!/usr/bin/env bash
# A window destroyed while the window manager still lists it and names it
# active (two windows closing at once: the lists change for the first while
# the other is already gone) is no application in front: the X11 layer says
# none is, rather than a nameless one. The script plays the window manager,
# so the order of events is the same every run.
set -uo pipefail
BUILD=$(realpath "$2")
probe="$BUILD/tests/x11probe"
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
run_inside_desktop 60 "$0" "$@"

trap remove_desktop EXIT
make_work
export LANG=C LC_ALL=C
on_fail() { echo "--- watch.log"; cat "$WORK/watch.log"; }

spawn xterm -title "Closing" -e sleep 300
term_pid=$LAST_PID
window_of() { xdotool search --name "^$1\$" | head -n1; }
wait_until 10 window_of Closing || fail "no xterm window"
term=$(window_of Closing)
"$probe" set-clients "$term" && "$probe" set-active "$term" || fail "cannot write the root window's lists"

"$probe" watch 60 >"$WORK/watch.log" 2>&1 &
PIDS+=($!)
wait_until 10 grep -q $'^FRONT\tXTerm' "$WORK/watch.log" || fail "the probe did not start with xterm in front"

kill "$term_pid"
gone() { ! xwininfo -id "$term" >/dev/null 2>&1; }
wait_until 10 gone || fail "the xterm window was not destroyed"
# The lists change (for another window) while this one is still on them.
"$probe" set-clients "$term"
wait_until 5 grep -q '^NONE$' "$WORK/watch.log" || fail "a destroyed window stayed in front"
grep -q $'^ACTIVATED\t-' "$WORK/watch.log" && fail "a destroyed window was taken for a nameless application"
echo "ok: $(tr '\n' ' ' <"$WORK/watch.log")"
