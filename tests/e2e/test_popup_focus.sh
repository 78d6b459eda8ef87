#!/usr/bin/env bash
# The floating popups on a real X server under openbox, with a terminal in
# front: a popup shows at the bottom-right corner, on every desktop and out of
# task bars, answers real clicks, holds its countdown under the pointer and
# with its menu open, and the terminal stays the active window throughout.
# Screen grabs go to <build>/screenshots/e2e-popup-*.png.
set -uo pipefail
build=$2

if [ -z "${TIDEWATCH_E2E_INNER:-}" ]; then
    export TIDEWATCH_E2E_INNER=1
    exec timeout 120 xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$@"
fi

tmp=$(mktemp -d)
mkdir -p "$tmp/home" "$tmp/run"
chmod 700 "$tmp/run"
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/run XDG_CONFIG_HOME=$tmp/home/.config LC_ALL=C.UTF-8
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
wait_for() {
    local seconds=$1; shift
    for _ in $(seq $((seconds * 4))); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.25
    done
    return 1
}

openbox >/dev/null 2>&1 & pids+=($!)
wait_for 10 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" || fail "openbox did not start"
xterm -title popup-focus-target >/dev/null 2>&1 & pids+=($!)
wait_for 10 xdotool search --name popup-focus-target || fail "xterm did not open"
target=$(xdotool search --name popup-focus-target | head -1)
xdotool windowactivate --sync "$target" >/dev/null 2>&1
wait_for 5 sh -c "[ \"\$(xdotool getactivewindow)\" = $target ]" || fail "xterm is not the active window"

QT_QPA_PLATFORM=xcb "$build/tests/tst_popupdesktop" || fail "the popups misbehaved on the desktop"
[ "$(xdotool getactivewindow)" = "$target" ] || fail "the terminal lost the focus"
echo "ok: popups show bottom-right, answer real clicks and leave the terminal active"
