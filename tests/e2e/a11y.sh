# Helpers for the scripts that find Tidewatch's controls on the desktop's
# accessibility bus (AT-SPI) through a11ytool. Source it after desktop.sh;
# it expects $BUILD, and $TW_PID once Tidewatch runs.

A11YTOOL="$BUILD/tests/a11ytool"
SCREEN=$(xdpyinfo | awk '/dimensions:/ {sub("x", " ", $2); print $2}')

# The desktop's accessibility bus, switched on as a screen reader would.
start_accessibility_bus() {
  spawn env GSETTINGS_BACKEND=memory /usr/libexec/at-spi-bus-launcher --launch-immediately
  wait_until 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    || fail "no accessibility bus"
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null || fail "cannot turn accessibility on"
}

# Every showing control of our Tidewatch: "X<TAB>Y<TAB>W<TAB>H<TAB>ROLE<TAB>NAME".
controls() { "$A11YTOOL" "$TW_PID" $SCREEN 2>/dev/null; }
# The first showing control whose role and name match (awk regular
# expressions), as a11ytool lists it. With AREA="X Y W H" set, only a control
# inside that rectangle; with PICK=last, the last one listed.
control_line() { # ROLE NAME
  # Read whole first: awk leaving early would break the pipe under pipefail.
  local list
  list=$(controls)
  awk -F'\t' -v role="$1" -v name="$2" -v area="${AREA:-}" -v pick="${PICK:-}" '
    BEGIN { n = split(area, a, " ") }
    $5 ~ role && $6 ~ name && $3 > 0 && $4 > 0 &&
      (n < 4 || ($1 >= a[1] && $2 >= a[2] && $1 + $3 <= a[1] + a[3] && $2 + $4 <= a[2] + a[4])) {
      { found = $0; if (pick != "last") { print found; exit } } }
    END { if (pick == "last" && found != "") print found }' <<<"$list" | grep .
}
# Its rectangle: "X Y W H".
control() { # ROLE NAME
  local line
  line=$(control_line "$1" "$2") || return 1
  cut -f1-4 <<<"$line" | tr '\t' ' '
}
# Clicks the middle of the control, waiting for it to show and to stand still first.
click() { # ROLE NAME
  local rect
  wait_until 20 control "$1" "$2" && rect=$(steady control "$1" "$2") || fail "no control '$2' ($1) to click"
  click_middle $rect
}
# What COMMAND prints once two reads in a row agree: a control scrolled by
# wheel clicks still on their way to the program, or in a layout still
# settling, is taken where it comes to rest, not where it was (at most 20
# reads, so a control that never rests fails).
steady() { # COMMAND...
  local last now i
  last=$("$@") || return 1
  for i in $(seq 20); do
    now=$("$@") || return 1
    [ "$now" = "$last" ] && { printf '%s\n' "$now"; return 0; }
    last=$now
  done
  return 1
}
click_middle() { xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2)) click 1; } # X Y W H
# The name of the first showing control of that role whose name matches.
name_of() { # ROLE NAME
  local list
  list=$(controls)
  awk -F'\t' -v role="$1" -v name="$2" '$5 ~ role && $6 ~ name {print $6; exit}' <<<"$list"
}
shows() { [ -n "$(name_of "$1" "$2")" ]; }
hides() { ! shows "$1" "$2"; }
# Whether a control of exactly that role and name shows (a name taken as it
# is, whatever characters it holds).
shows_exactly() { # ROLE NAME
  local list
  list=$(controls)
  awk -F'\t' -v role="$1" -v name="$2" '$5 == role && $6 == name {f = 1; exit} END {exit !f}' <<<"$list"
}
# Gives the keyboard focus to the showing object of exactly that name, as a
# screen reader does when its user picks it.
focus_on() { "$A11YTOOL" "$TW_PID" $SCREEN focus "$1" 2>/dev/null; } # NAME
# The accessible description of the showing object of exactly that name.
description_of() { "$A11YTOOL" "$TW_PID" $SCREEN describe "$1" 2>/dev/null; } # NAME
# Whether a showing control of that role and name has the state (focused,
# checked, selected, pressed) on the bus.
has_state() { # ROLE NAME STATE
  local list
  list=$(controls)
  awk -F'\t' -v role="$1" -v name="$2" -v state="$3" '
    $5 ~ role && $6 ~ name && ("," $7 ",") ~ ("," state ",") {found = 1; exit} END {exit !found}' <<<"$list"
}
focused() { has_state "$1" "$2" focused; }
# Presses KEY until the control has the keyboard focus, at most N times.
key_until_focused() { # KEY N ROLE NAME
  local i
  for ((i = 0; i < $2; i++)); do
    xdotool key "$1"
    wait_until 2 focused "$3" "$4" && return 0
  done
  return 1
}

# The window of Tidewatch's icon in the tray (trayer), for a click on it.
icon_window() {
  local panel
  panel=$(xwininfo -root -tree | awk '/"panel": \("panel" "trayer"\)/ {print $1; exit}')
  [ -n "$panel" ] && xwininfo -tree -id "$panel" | awk '/"Tidewatch": \("tidewatch" "Tidewatch"\)/ {print $1; exit}' | grep .
}
