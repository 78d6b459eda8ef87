#!/usr/bin/env bash
# The floating popups on a real X server under openbox, with a terminal in
# front: a popup shows at the bottom-right corner, on every desktop and out of
# task bars, answers real clicks, holds its countdown under the pointer and
# with its menu open, and the terminal stays the active window throughout.
# Screen grabs go to <build>/screenshots/e2e-popup-*.png.
set -uo pipefail
BUILD=$(realpath "$2")
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
run_inside_desktop 120 "$0" "$@"

export LC_ALL=C.UTF-8
trap remove_desktop EXIT
make_work
private_home
start_openbox
spawn xterm -title popup-focus-target
wait_until 10 xdotool search --name popup-focus-target || fail "xterm did not open"
target=$(xdotool search --name popup-focus-target | head -1)
xdotool windowactivate --sync "$target" >/dev/null 2>&1
wait_until 5 sh -c "[ \"\$(xdotool getactivewindow)\" = $target ]" || fail "xterm is not the active window"

QT_QPA_PLATFORM=xcb "$BUILD/tests/tst_popupdesktop" || fail "the popups misbehaved on the desktop"
[ "$(xdotool getactivewindow)" = "$target" ] || fail "the terminal lost the focus"
echo "ok: popups show bottom-right, answer real clicks and leave the terminal active"
