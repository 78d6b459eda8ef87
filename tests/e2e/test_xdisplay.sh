#!/usr/bin/env bash
# The X server every desktop test runs on. It never starts over when its last
# client leaves: what a client left on the root window is still there for the
# next one, and clients that come and go in a crowd (as the tests' checks do,
# each a short xdpyinfo or xprop) all get in. A server that resets drops the
# client that connects while it does ("unable to open display").
#   usage: test_xdisplay.sh TIDEWATCH BUILD_DIR
set -uo pipefail
BUILD=$(realpath "$2")
SCENARIO=xdisplay
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
run_inside_desktop 120 "$0" "$@"

trap remove_desktop EXIT
make_work

# 1. A property set by one client, read by the next once the first has gone.
xprop -root -f TIDEWATCH_PROBE 8s -set TIDEWATCH_PROBE kept || fail "cannot set a property on the root window"
xprop -root TIDEWATCH_PROBE | grep -q '"kept"' \
  || fail "the root window's property was gone once its client left: the server reset ($(xprop -root TIDEWATCH_PROBE 2>&1))"
echo "ok: the server keeps what its last client left"

# 2. Six crowds of 150 short clients at once; each must open the display.
crowd() {
  local i
  for i in $(seq 1 150); do
    xprop -root TIDEWATCH_PROBE >/dev/null 2>>"$WORK/refused.log" || echo refused
  done
}
for _ in 1 2 3 4 5 6; do crowd >>"$WORK/crowds.log" & done
wait
refused=$(grep -c refused "$WORK/crowds.log")
[ "$refused" -eq 0 ] || fail "$refused of 900 clients could not open the display: $(sort -u "$WORK/refused.log" | head -n 3 | tr '\n' ' ')"
echo "ok: 900 short clients, all let in"
