#!/usr/bin/env bash
# The whole road of a sample on a real X11 desktop: real X clients, openbox,
# a tray, the real tidewatch and the database it writes. Two scenarios run side
# by side on two private displays (the popups share a 10-minute rate limit, so
# one program cannot show both in a short test).
#   usage: test_end_to_end.sh TIDEWATCH BUILD_DIR [A|B]
set -euo pipefail
TIDEWATCH=$(realpath "$1")
BUILD=$(realpath "$2")
HERE=$(cd "$(dirname "$0")" && pwd)
export TIDEWATCH BUILD

if [ $# -lt 3 ]; then
  # Parent: one private X server and session bus per scenario (the bus from
  # the tests' configuration, which starts nothing installed on the machine).
  run() {
    bash "$HERE/xdisplay.sh" \
      dbus-run-session --config-file="$HERE/../support/private-session-bus.conf" -- \
      bash "$0" "$TIDEWATCH" "$BUILD" "$1" >"$BUILD/e2e-scenario-$1.log" 2>&1
  }
  run A & a=$!
  run B & b=$!
  status=0
  wait $a || { echo "scenario A failed:"; status=1; }
  cat "$BUILD/e2e-scenario-A.log"
  wait $b || { echo "scenario B failed:"; status=1; }
  cat "$BUILD/e2e-scenario-B.log"
  exit $status
fi

SCENARIO=$3
# shellcheck source=desktop.sh
source "$HERE/desktop.sh"
# shellcheck source=a11y.sh
source "$HERE/a11y.sh"
trap cleanup_desktop EXIT
start_desktop
start_accessibility_bus
make_home
source "$HERE/scenario_$SCENARIO.sh"
log "passed"
