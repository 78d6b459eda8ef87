# Shared helpers for the X11 scripts: a private desktop (already inside
# xvfb-run and dbus-run-session), a fresh HOME for Tidewatch, and small waits.
# Source it; it expects $BUILD (the build folder) to be set.

E2ETOOL="$BUILD/tests/e2etool"
PIDS=()

log() { printf '[%s %s] %s\n' "$(date +%T)" "${SCENARIO:-e2e}" "$*"; }
fail() {
  log "FAIL: $*"
  [ -n "${DB:-}" ] && [ -f "$DB" ] && sqlite3 "$DB" "SELECT id, app_name, bundle_id, window_title, category_id, confidence, needs_approval, is_approved, start_time, end_time, duration_seconds FROM activities" 2>/dev/null | sed "s/^/    /"
  exit 1
}

cleanup_desktop() {
  local pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  sleep 0.3
  for pid in "${PIDS[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
}

# Runs a program in the background and remembers it for cleanup.
spawn() {
  "$@" >>"$WORK/spawned.log" 2>&1 &
  PIDS+=($!)
  LAST_PID=$!
}

# wait_until SECONDS COMMAND... : polls COMMAND every 0.25 s.
wait_until() {
  local limit=$1; shift
  local deadline=$(( $(date +%s) + limit ))
  until "$@" >/dev/null 2>&1; do
    [ "$(date +%s)" -lt "$deadline" ] || return 1
    sleep 0.25
  done
}

# A window manager, a tray and a notification service on the current display.
start_desktop() {
  WORK=$(mktemp -d)
  spawn openbox
  wait_until 10 xprop -root _NET_SUPPORTING_WM_CHECK || fail "openbox did not start"
  spawn trayer --edge top --align right --widthtype request --height 24 --SetDockType true --expand true
  wait_until 10 xdotool search --classname trayer || fail "trayer did not start"
  spawn "$E2ETOOL" notifications "$WORK/notifications.log"
}

# A fresh HOME with desktop entries for the X clients the scenario uses.
make_home() {
  export HOME="$WORK/home"
  export XDG_RUNTIME_DIR="$WORK/runtime"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
  mkdir -p "$HOME/.local/share/applications" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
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
  DB="$HOME/.local/share/Tidewatch/tracker.db"
}

start_tidewatch() {
  spawn env QT_QPA_PLATFORM=xcb "$TIDEWATCH"
  TW_PID=$LAST_PID
  wait_until 20 test -s "$DB" || fail "tidewatch wrote no database"
}

sql() { sqlite3 -batch -noheader "file:$DB?mode=ro" "$@"; }

# An X client with a known title; prints its window id.
open_client() { # CLASS TITLE COMMAND...
  local class=$1 title=$2; shift 2
  spawn "$@"
  wait_until 15 xdotool search --name "^${title}\$" || fail "no window titled $title"
  xdotool search --name "^${title}\$" | head -n 1
}

activate() { xdotool windowactivate "$1"; sleep 0.2; }

active_window() { xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}'; }

screenshot() { mkdir -p "$BUILD/screenshots"; "$E2ETOOL" screenshot "$BUILD/screenshots/$1" || log "no screenshot $1"; }

# Window ids (decimal) of the visible top-level windows of our Tidewatch.
tidewatch_windows() { xdotool search --all --onlyvisible --pid "$TW_PID" 2>/dev/null; }

# sql_is EXPECTED QUERY: true when the query prints exactly EXPECTED (for wait_until).
sql_is() { [ "$(sql "$2")" = "$1" ]; }
