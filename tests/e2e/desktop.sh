# Shared helpers for the X11 scripts: a private desktop (already inside
# xdisplay.sh and dbus-run-session), a fresh HOME for Tidewatch, and small waits.
# Source it; it expects $BUILD (the build folder) to be set.
#
# The scripts run beside other tests, often on a loaded or small machine, so
# they wait for what they need rather than for a time: every wait_until
# deadline is stretched by TIDEWATCH_E2E_PATIENCE (4 unless set), which costs
# nothing when things go well and only makes a real failure take longer.
PATIENCE=${TIDEWATCH_E2E_PATIENCE:-4}

E2ETOOL="$BUILD/tests/e2etool"
# The configuration of every private session bus the tests start: the system's
# session bus without its service folders, so that nothing installed on the
# machine (a notification daemon such as dunst) is started on it.
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BUS_CONFIG="$(cd "$E2E_DIR/../support" && pwd)/private-session-bus.conf"
PIDS=()

log() { printf '[%s %s] %s\n' "$(date +%T)" "${SCENARIO:-e2e}" "$*"; }
fail() {
  log "FAIL: $*"
  [ -n "${DB:-}" ] && [ -f "$DB" ] && sqlite3 "$DB" "SELECT id, app_name, bundle_id, window_title, category_id, confidence, needs_approval, is_approved, start_time, end_time, duration_seconds FROM activities" 2>/dev/null | sed "s/^/    /"
  # A script may define on_fail to show more of what went wrong.
  if declare -F on_fail >/dev/null; then on_fail; fi
  exit 1
}

cleanup_desktop() {
  local pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  sleep 0.3
  for pid in "${PIDS[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
}

# cleanup_desktop, then the work folder goes too (for scripts that keep nothing).
remove_desktop() {
  cleanup_desktop
  wait 2>/dev/null
  rm -rf "$WORK"
}

# For a script that runs on its own: re-runs it under a private X server (on a
# display no other desktop can take, see xdisplay.sh) and a private session
# bus, unless it already is. SECONDS is how long the script takes on a quiet
# machine; a busy one may take many times that, so only a hang is cut short,
# within ctest's own limit (TIMEOUT in tests/CMakeLists.txt) so that the
# desktop and its programs still go with it. Every script gets
# the bus (--dbus is still understood and changes nothing): without one, a
# program under test would reach the session bus of the desktop the tests
# were started from.
#   run_inside_desktop SECONDS [--dbus] "$0" "$@"
run_inside_desktop() {
  [ -n "${TIDEWATCH_E2E_INNER:-}" ] && return 0
  local seconds=$(( $1 * 4 * PATIENCE )); shift
  [ "$seconds" -le 1700 ] || seconds=1700
  [ "$1" = --dbus ] && shift
  export TIDEWATCH_E2E_INNER=1
  exec timeout "$seconds" bash "$E2E_DIR/xdisplay.sh" \
    dbus-run-session --config-file="$BUS_CONFIG" -- bash "$@"
}

# A zone of fixed offset in which it is now between 12:00 and 12:59, for
# the tests that read days off the dashboard ("today", "yesterday", a manual
# entry that begins 15 minutes ago): their run never crosses midnight, at
# whatever hour the machine runs them. Etc/GMT-N lies N hours east of UTC.
midday_zone() {
  local offset=$(( (12 - $(TZ=UTC date +%-H) + 24) % 24 ))
  [ "$offset" -gt 14 ] && offset=$((offset - 24))
  if [ "$offset" -eq 0 ]; then echo Etc/UTC
  elif [ "$offset" -gt 0 ]; then echo "Etc/GMT-$offset"
  else echo "Etc/GMT+$((-offset))"
  fi
}

# Runs a program in the background and remembers it for cleanup.
spawn() {
  "$@" >>"$WORK/spawned.log" 2>&1 &
  PIDS+=($!)
  LAST_PID=$!
}

# wait_until SECONDS COMMAND... : polls COMMAND every 0.25 s for up to
# SECONDS times the patience.
wait_until() {
  local limit=$(( $1 * PATIENCE )); shift
  local deadline=$(( $(date +%s) + limit ))
  until "$@" >/dev/null 2>&1; do
    [ "$(date +%s)" -lt "$deadline" ] || return 1
    sleep 0.25
  done
}

# wait_while_alive PID COMMAND... : polls COMMAND every 0.25 s for as long as
# the process PID runs, with no deadline of its own: for what a running
# program is sure to do in the end, however slow the machine (the run's
# own time limit still ends a hang).
wait_while_alive() {
  local pid=$1; shift
  until "$@" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { "$@" >/dev/null 2>&1; return; }
    sleep 0.25
  done
}

# A window manager, a tray and a notification service on the current display.
start_desktop() {
  make_work
  start_openbox
  start_trayer
  start_notifications
}

# The folder for this run's files; removed by remove_desktop.
make_work() { WORK=$(mktemp -d); }

# xprop succeeds on a missing property too, so look for the window it names.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# The X server itself: xdisplay.sh has started it, but say so plainly if it is
# not answering, rather than fail later on a window that never came.
x_running() { xdpyinfo >/dev/null 2>&1; }

start_openbox() {
  wait_until 15 x_running || fail "the X server ($DISPLAY) does not answer"
  spawn openbox "$@"
  wait_until 15 wm_running || fail "openbox did not start (log: $(tail -n 3 "$WORK/spawned.log" | tr '\n' ' '))"
}

tray_running() { xdotool search --classname trayer >/dev/null; }

start_trayer() {
  spawn trayer --edge top --align right --widthtype request --height 24 --SetDockType true --expand true
  wait_until 15 tray_running || fail "trayer did not start (log: $(tail -n 3 "$WORK/spawned.log" | tr '\n' ' '))"
}

# e2etool owns the notification service and logs what is posted to $NOTES.
start_notifications() {
  NOTES=$WORK/notifications.log
  # A bus that could start an installed notification daemon would race it
  # against e2etool for the name (see BUS_CONFIG).
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.ListActivatableNames | grep -q '"org.freedesktop.Notifications"' \
    && fail "the private session bus would start an installed notification service"
  spawn "$E2ETOOL" notifications "$NOTES"
  wait_until 15 dbus-send --session --print-reply --dest=org.freedesktop.Notifications \
    /org/freedesktop/Notifications org.freedesktop.Notifications.GetCapabilities \
    || fail "the test's notification service (e2etool) did not come up on the session bus"
}

# A fresh, empty HOME and runtime folder, so that no two runs meet; under
# FOLDER when given, else under $WORK.
private_home() {
  local base=${1:-$WORK}
  export HOME="$base/home"
  export XDG_RUNTIME_DIR="$base/runtime"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  DB="$HOME/.local/share/Tidewatch/tracker.db"
}

# A fresh HOME with desktop entries for the X clients the scenario uses.
make_home() {
  private_home
  mkdir -p "$HOME/.local/share/applications"
  cat >"$HOME/.local/share/applications/org.example.BuildTerm.desktop" <<'DESKTOP'
[Desktop Entry]
Type=Application
Name=Build Shell
Exec=xterm
StartupWMClass=BuildTerm
DESKTOP
  # xlogo rather than xclock or xeyes: those two refuse the input focus, so a
  # window manager never makes them the active window.
  cat >"$HOME/.local/share/applications/org.example.Logo.desktop" <<'DESKTOP'
[Desktop Entry]
Type=Application
Name=Logo Viewer
Exec=xlogo
StartupWMClass=XLogo
DESKTOP
}

start_tidewatch() {
  spawn env QT_QPA_PLATFORM=xcb "$TIDEWATCH"
  TW_PID=$LAST_PID
  wait_while_alive "$TW_PID" test -s "$DB" \
    || fail "tidewatch ended without writing a database (stderr: $(tail -n 3 "$WORK/spawned.log" | tr '\n' ' '))"
}

sql() { sqlite3 -batch -noheader "file:$DB?mode=ro" "$@"; }

# An X client with a known title; prints its window id.
open_client() { # CLASS TITLE COMMAND...
  local class=$1 title=$2; shift 2
  spawn "$@"
  wait_until 15 xdotool search --name "^${title}\$" || fail "no window titled $title"
  xdotool search --name "^${title}\$" | head -n 1
}

# Brings a window to the front and returns once the window manager says it is.
activate() {
  xdotool windowactivate "$1" 2>/dev/null
  wait_until 10 is_active_window "$1" || fail "window $1 did not come to the front"
}
is_active_window() { [ "$(printf '%d' "$(active_window)")" = "$1" ]; }

active_window() { xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}'; }

screenshot() { mkdir -p "$BUILD/screenshots"; "$E2ETOOL" screenshot "$BUILD/screenshots/$1" || log "no screenshot $1"; }

# Window ids (decimal) of the visible top-level windows of our Tidewatch.
tidewatch_windows() { xdotool search --all --onlyvisible --pid "$TW_PID" 2>/dev/null; }

# Geometry of a window as "X Y W H" (decimal, root coordinates).
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

# The visible Tidewatch top-level window of the given width, if any.
tidewatch_window_of_width() { # WIDTH
  local width=$1 id
  for id in $(tidewatch_windows); do
    set -- $(geometry "$id")
    if [ "$3" = "$width" ]; then echo "$id"; return 0; fi
  done
  return 1
}

# The tray icon's menu: a window of ours at the top of the screen, under the
# icon, wider than the icon.
tray_menu() {
  local id
  for id in $(tidewatch_windows); do
    set -- $(geometry "$id")
    [ "$2" -lt 100 ] && [ "$3" -gt 100 ] && return 0
  done
  return 1
}

# Chooses an entry of the open tray menu by keys (as "Down Return"). A menu
# takes the keyboard only some moment after it shows, and keys sent before
# go to the window in front: they are sent again for as long as the menu's
# window stays, until it closes on the entry chosen.
choose_in_tray_menu() { # KEY...
  local keys=("$@") menu id try x y w h
  for id in $(tidewatch_windows); do
    read -r x y w h <<<"$(geometry "$id")"
    [ "$y" -lt 100 ] && [ "$w" -gt 100 ] && menu=$id
  done
  [ -n "${menu:-}" ] || return 1
  for try in 1 2 3 4 5; do
    window_shows "$menu" || return 0
    xdotool key "${keys[@]}"
    wait_until 2 window_gone "$menu" && return 0
  done
  return 1
}
window_shows() { tidewatch_windows | grep -qx "$1"; }
window_gone() { ! window_shows "$1"; }

# sql_is EXPECTED QUERY: true when the query prints exactly EXPECTED (for wait_until).
sql_is() { [ "$(sql "$2")" = "$1" ]; }
