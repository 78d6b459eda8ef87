#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, 1280x800, no TCP), with
# DISPLAY and XAUTHORITY set for it; the server goes when the command ends.
#   usage: xdisplay.sh COMMAND...
#
# The server chooses a free display number itself and reports it once it
# takes connections (-displayfd): choosing is its own atomic claim of the
# display's lock, so desktops started in the same moment never pick the same
# number, as they can when a script looks for a free lock file first and
# starts the server on it after (xvfb-run -a). The server knows only this
# run's cookie, so a client of another desktop could not talk to it anyway.
#
# The server never resets (-noreset). By default an X server starts over
# whenever its last client leaves, and a client that connects in that moment
# is dropped ("unable to open display"): a check such as xdpyinfo, followed at
# once by the window manager, met that now and then on a loaded machine.
set -uo pipefail
PATIENCE=${TIDEWATCH_E2E_PATIENCE:-4}

dir=$(mktemp -d "${TMPDIR:-/tmp}/xdisplay.XXXXXX") || exit 1
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  printf '[%s e2e] FAIL: %s\n' "$(date +%T)" "$*"
  exit 1
}

cookie=$(mcookie) || fail "mcookie made no cookie for the X server"
touch "$dir/server" "$dir/Xauthority"
# The server reads the cookies of this file whatever display an entry names;
# the clients' own file names the display once the server has chosen it.
xauth -q -f "$dir/server" add :0 . "$cookie" || fail "xauth could not write the X server's cookie"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset -auth "$dir/server" 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!

# The number arrives as one line when the server is ready.
deadline=$(($(date +%s) + 15 * PATIENCE))
until [ "$(wc -l <"$dir/display")" -ge 1 ]; do
  kill -0 "$server" 2>/dev/null || { server=; fail "the X server (Xvfb) ended at start (log: $(tail -n 3 "$dir/log" | tr '\n' ' '))"; }
  [ "$(date +%s)" -lt "$deadline" ] || fail "the X server (Xvfb) named no display (log: $(tail -n 3 "$dir/log" | tr '\n' ' '))"
  sleep 0.1
done
display=:$(head -n 1 "$dir/display")
xauth -q -f "$dir/Xauthority" add "$display" . "$cookie" || fail "xauth could not write the cookie for $display"
export DISPLAY=$display XAUTHORITY=$dir/Xauthority

"$@"
