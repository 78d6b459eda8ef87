#!/usr/bin/env bash
# What the views tell a screen reader, in order (tst_accessibleevents), and
# what of it reaches the bus (tst_accessiblebus, which listens there): Qt
# tells assistive technology nothing until the desktop's accessibility bus is
# on, so the Qt Test programs run here on a private X server beside one.
#   usage: test_accessible_events.sh TIDEWATCH BUILD_DIR
set -uo pipefail
BUILD=$(realpath "$2")
SCENARIO=accessible-events
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
run_inside_desktop 300 "$0" "$@"
# shellcheck source=a11y.sh
source "$(dirname "$0")/a11y.sh"

trap remove_desktop EXIT
make_work
private_home
export LC_ALL=C.UTF-8
start_openbox
start_accessibility_bus
QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="qt.qpa.*=false" "$BUILD/tests/tst_accessibleevents" || fail "tst_accessibleevents failed"
QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="qt.qpa.*=false" "$BUILD/tests/tst_accessiblebus" || fail "tst_accessiblebus failed"
log "passed"
