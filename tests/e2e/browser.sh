# Shared by the browser tests: the desktop's accessibility bus, one local
# HTTPS server for every host name, and Debian's Chromium showing its pages.
# Source it after desktop.sh, inside the desktop; start_browser_desktop makes
# the rest.

command -v chromium >/dev/null || fail "chromium is not installed (scripts/setup installs it)"

CHROME_PGID=""
stop_browser() {
  if [ -n "$CHROME_PGID" ]; then
    kill -CONT -- "-$CHROME_PGID" 2>/dev/null
    kill -- "-$CHROME_PGID" 2>/dev/null
    sleep 0.5
    kill -9 -- "-$CHROME_PGID" 2>/dev/null
  fi
}

a11y() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@"; }
a11y_enabled() { a11y org.freedesktop.DBus.Properties.Get string:org.a11y.Status string:IsEnabled | grep -q 'boolean true'; }

# The desktop's accessibility bus, with its support off as on a fresh desktop.
# It keeps the setting in GSettings; a private bus has no dconf to store it.
start_accessibility_bus() {
  spawn env GSETTINGS_BACKEND=memory /usr/libexec/at-spi-bus-launcher --launch-immediately
  wait_until 10 a11y org.a11y.Bus.GetAddress || fail "no accessibility bus"
}

# What every browser test starts with: its work folder and HOME, openbox, a
# tray, the accessibility bus, Tidewatch and the page server, all gone at the
# end. The support is turned on before Tidewatch starts, so it asks nothing;
# with --ask it is left off, for the script to answer Tidewatch's question.
start_browser_desktop() { # [--ask]
  make_work
  private_home
  trap 'stop_busy; stop_browser; remove_desktop' EXIT
  trap 'exit 1' TERM INT HUP
  start_openbox
  start_trayer
  start_accessibility_bus
  if [ "${1:-}" = --ask ]; then
    a11y_enabled && fail "accessibility is on before anyone turned it on"
  else
    a11y org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
    wait_until 10 a11y_enabled || fail "accessibility did not turn on"
  fi
  # Tidewatch logs every sample it takes (see samples).
  QT_LOGGING_RULES="tidewatch.sampler.debug=true" start_tidewatch
  start_page_server
}
# Tidewatch's samples so far, as "BEGUN SITE" lines (SITE "-" for none),
# BEGUN the moment on its clock the sample was begun. A sample begun after
# this script saw a page in front read the desktop after that, so what it
# saw is the program's doing, however late the sample came.
samples() { sed -n 's/^tidewatch\.sampler: sample \([0-9.]*\) \([^ ]*\) .*/\1 \2/p' "$WORK/spawned.log"; }
# The sites the first N (1 unless given) samples begun after MOMENT saw.
sites_after() { # MOMENT [N]
  samples | awk -v m="$1" -v n="${2:-1}" '$1 > m { printf "%s%s", (k ? " " : ""), $2; if (++k == n) exit }'
}
# Whether the samples after MOMENT saw SITE within a sample: the first, or,
# when the browser did not answer that one for a page new in its window (it
# is taken to show the page BEFORE for one read more, or none), the second.
# With ASKED, the moment the page was asked for, a sample begun between ASKED
# and MOMENT that already saw SITE counts too: the program may read a page
# before this script's own read of the bus confirms it. Prints what they saw.
seen_within_a_sample() { # MOMENT SITE [BEFORE] [ASKED]
  local first second early=""
  read -r first second <<<"$(sites_after "$1" 2)"
  [ -n "${4:-}" ] && early=$(samples | awk -v a="$4" -v m="$1" -v s="$2" '$1 > a && $1 <= m && $2 == s { print "yes"; exit }')
  echo "${early:+$2 before the page was confirmed, }${first:-nothing}, then ${second:-nothing}"
  [ -n "$early" ] || [ "$first" = "$2" ] || { { [ "$first" = - ] || [ "$first" = "${3:--}" ]; } && [ "$second" = "$2" ]; }
}
# What fail() shows: the records and the end of the programs' log. A script
# that shows more defines its own on_fail, calling dump_records.
dump_records() {
  echo "--- records"
  sql "SELECT id, app_name, url, url_domain, window_title, category_id, start_time, end_time, duration_seconds
       FROM activities" 2>/dev/null
  echo "--- spawned.log (tail)"; grep -v -e ssl_client_socket -e 'dbus/' "$WORK/spawned.log" | tail -n 20
}
on_fail() { dump_records; }

# One HTTPS server answers for every host; a page's title names its host and
# path, or is the query's title= when it has one (pages of several sites that
# share a title). Sets PORT.
start_page_server() {
  openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=tidewatch.test \
    -keyout "$WORK/key.pem" -out "$WORK/cert.pem" >/dev/null 2>&1 || fail "no test certificate"
  cat >"$WORK/serve.py" <<'PY'
import html, http.server, os, ssl, sys, urllib.parse
class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        host = self.headers.get("Host", "").split(":")[0]
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        title = html.escape(query["title"][0]) if "title" in query else f"{host}{self.path} page"
        body = f"<html><head><title>{title}</title></head><body><h1>{host}</h1><p>{self.path}</p></body></html>".encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
# Each connection's TLS handshake in that connection's own thread: a listening
# socket wrapped whole shakes hands inside accept(), one connection at a time,
# and a browser's connection opened ahead of need and not yet spoken on holds
# up every page behind it until the browser gives up with an error page.
class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    def finish_request(self, request, client_address):
        request.settimeout(60)
        super().finish_request(context.wrap_socket(request, server_side=True), client_address)
server = Server(("127.0.0.1", 0), Page)
# Whole or not at all: the script takes the port as soon as the file is there.
with open(sys.argv[3] + ".new", "w") as port:
    port.write(str(server.server_address[1]))
os.replace(sys.argv[3] + ".new", sys.argv[3])
server.serve_forever()
PY
  spawn python3 "$WORK/serve.py" "$WORK/cert.pem" "$WORK/key.pem" "$WORK/port"
  # However slow a busy machine makes its start, a server still running will
  # listen; only one that ended will not (ctest's limit bounds the rest).
  wait_while_alive "$LAST_PID" test -s "$WORK/port" \
    || fail "the page server ended before it listened (log: $(tail -n 3 "$WORK/spawned.log" | tr '\n' ' '))"
  PORT=$(cat "$WORK/port")
}

# Chromium with the tabs URLS (the array), the last in front; sets CHROME_PID
# and its window, win. Started after the support was turned on, Chromium
# joins the accessibility bus by itself; the switches keep it quiet, local
# and quick, and its host-resolver rules send every name to the page server,
# so nothing leaves the machine.
start_chromium() {
  setsid chromium --no-sandbox --user-data-dir="$WORK/chromium" --no-first-run \
    --no-default-browser-check --disable-background-networking --disable-component-update --disable-sync \
    --disable-default-apps --disable-extensions --disable-gpu --password-store=basic --disable-breakpad \
    --host-resolver-rules="MAP * 127.0.0.1:$PORT" --ignore-certificate-errors \
    --disable-features=HttpsUpgrades,MediaRouter,OptimizationHints,Translate \
    "${urls[@]}" >>"$WORK/spawned.log" 2>&1 &
  CHROME_PID=$!
  CHROME_PGID=$CHROME_PID
  wait_while_alive "$CHROME_PID" browser_window || fail "Chromium ended without showing a window"
  win=$(browser_window)
  xdotool windowactivate --sync "$win" >/dev/null 2>&1
}
browser_window() { xdotool search --all --onlyvisible --pid "$CHROME_PID" --name ' - Chromium$' | head -n 1; }

probe="$BUILD/tests/pageprobe"
now() { date +%s.%N; }
# Brings tab N to the front: records when the key went (KEY_N).
press_tab() {
  xdotool windowactivate --sync "$win" >/dev/null 2>&1
  printf -v "KEY_$1" '%s' "$(now)"
  xdotool key --window "$win" "ctrl+$1"
}
# Brings tab N to the front and waits until the accessibility bus shows its
# page (SHOWN_N).
tab() {
  press_tab "$1"
  "$probe" "$CHROME_PID" until "${urls[$(($1 - 1))]}" >/dev/null \
    || fail "Chromium ended before tab $1 (${urls[$(($1 - 1))]}) showed on the accessibility bus"
  printf -v "SHOWN_$1" '%s' "$(now)"
}

# From the record with id FIRST on, which must be of SITE: one record per
# switch in SWITCHES ("SITE ASKED SHOWN [first]", first for a page shown for
# the first time in its window), each of the site in front, from the first
# sample after its switch on, where the record before ends.
check_switch_records() { # FIRST SITE
  local first_id=$1 rows site previous_end previous_site row i expected asked shown first_shown start end first seen
  log "switches (site, asked, shown):"; printf '    %s\n' "${SWITCHES[@]}"
  log "records:"; sql "SELECT id, IFNULL(url_domain, '-'), window_title, start_time, IFNULL(end_time, '-'), duration_seconds
                       FROM activities WHERE id >= $first_id ORDER BY id" | sed 's/^/    /'

  # Judged by Tidewatch's own samples (see samples), not by how soon they came,
  # which is the machine's pace. Before a page shown for the first time in its
  # window, a record without a site may cover the time
  # the browser told none; and at the first sample after, a browser that does
  # not answer yet keeps the page the window showed before, or none (a stretch
  # under 5 s is dropped like any short one); the sample after must have it.
  [ -n "$(samples)" ] || fail "Tidewatch logged no samples"
  # Whether the samples that made a gap between two records, from the one that
  # ended the first to the one that began the second, saw no page.
  gap_told_nothing() { # END START
    samples | awk -v e="$1" -v s="$2" '{ t[NR] = $1; site[NR] = $2 } $1 < e { a = NR } $1 < s { b = NR }
      END { for (i = a; i < b; i++) if (site[i] != "-") exit 1; exit !(a > 0 && b > a) }'
  }
  mapfile -t rows < <(sql "SELECT IFNULL(url_domain, '-'), start_time, IFNULL(end_time, 0)
                            FROM activities WHERE id >= $first_id ORDER BY id")
  IFS='|' read -r site _ previous_end <<<"${rows[0]}"
  [ "$site" = "$2" ] || fail "the first record is $site, expected $2"
  previous_site=$site
  row=1
  for i in "${!SWITCHES[@]}"; do
    read -r expected asked shown first_shown <<<"${SWITCHES[$i]}"
    IFS='|' read -r site start end <<<"${rows[$row]:-}"
    if [ "$site" = - ] && [ -n "$first_shown" ]; then
      previous_end=$end
      row=$((row + 1))
      IFS='|' read -r site start end <<<"${rows[$row]:-}"
    fi
    [ "$site" = "$expected" ] || fail "record $row is ${site:-missing}, expected $expected (switch $i)"
    # A record cannot start before its switch was asked for.
    awk -v s="$start" -v k="$asked" 'BEGIN { exit !(s >= k - 1) }' \
      || fail "record $row ($site) started at $start, before it was asked for at $asked"
    read -r first _ <<<"$(sites_after "$shown" 2)"
    if [ -n "$first_shown" ]; then
      seen=$(seen_within_a_sample "$shown" "$expected" "$previous_site") \
        || fail "the samples after $expected came to the front ($shown) saw $seen"
    else
      [ "$first" = "$expected" ] \
        || fail "the first sample after $expected came to the front ($shown) saw ${first:-nothing}; record $row started at $start"
    fi
    # Nothing between the records but a stretch without a page, dropped when
    # under 5 s: before a page new in its window was told, at its first sample,
    # or while a busy browser, silent past the hold, told none.
    [ -n "$first_shown" ] || awk -v s="$start" -v p="$previous_end" 'BEGIN { exit !(s - p < 1) }' \
      || gap_told_nothing "$previous_end" "$start" || fail "record $row ($site) started at $start, after the one before ended at $previous_end"
    previous_end=$end
    previous_site=$site
    row=$((row + 1))
  done
  [ "$row" = "${#rows[@]}" ] || fail "${#rows[@]} records from the first window's on, expected $row"
}

newest_domain_is() { sql_is "$1" "SELECT url_domain FROM activities ORDER BY id DESC LIMIT 1"; }

# Eight busy loops beside the test, for the tests that need a busy machine.
BUSY=()
start_busy() { local _; for _ in $(seq 8); do (while :; do :; done) & BUSY+=($!); done; }
stop_busy() { local pid; for pid in "${BUSY[@]}"; do kill "$pid" 2>/dev/null; done; BUSY=(); }

# After github.com's stretch, from FROM to TO, between two of reddit.com's
# (from the record with id BEFORE on): waits for reddit.com's second record,
# stops the busy loops, and checks that github.com kept one record as long as
# it was in front, with nothing between (no record without an address, none
# cut short and deleted, so no gap).
check_one_github_record() { # BEFORE FROM TO
  # Records meet: each starts where the one before it ended (to within a second).
  local before=$1 site_from=$2 site_to=$3 gap=1 rows first first_end site start end dur last last_start
  wait_until 15 sql_is 1 "SELECT COUNT(*) > 0 FROM activities WHERE id > $before AND url_domain = 'reddit.com'" \
    || fail "the reddit.com tab was not recorded after the github.com tabs"
  stop_busy
  log "records:"; sql "SELECT id, IFNULL(url_domain, '-'), window_title, start_time, end_time, duration_seconds
                       FROM activities WHERE id >= $before ORDER BY id" | sed 's/^/    /'
  mapfile -t rows < <(sql "SELECT IFNULL(url_domain, '-'), start_time, IFNULL(end_time, 0), duration_seconds
                            FROM activities WHERE id >= $before ORDER BY id")
  [ "${#rows[@]}" = 3 ] || fail "${#rows[@]} records from the github.com tabs on, expected reddit.com, github.com, reddit.com"
  IFS='|' read -r first _ first_end _ <<<"${rows[0]}"
  IFS='|' read -r site start end dur <<<"${rows[1]}"
  IFS='|' read -r last last_start _ _ <<<"${rows[2]}"
  [ "$first|$site|$last" = "reddit.com|github.com|reddit.com" ] || fail "the records are $first, $site, $last"
  awk -v a="$first_end" -v s="$start" -v e="$end" -v b="$last_start" -v g="$gap" \
    'BEGIN { exit !(s - a < g && b - e < g) }' \
    || fail "a stretch is missing around the github.com record ($first_end, $start..$end, $last_start)"
  # The record starts and ends with the first sample after each switch of site.
  awk -v d="$dur" -v g="$gap" -v t="$(awk -v a="$site_from" -v b="$site_to" 'BEGIN { print b - a }')" \
    'BEGIN { exit !(d >= t - 4 - g && d <= t + 4 + 1) }' \
    || fail "the github.com record lasted $dur s; the site was in front from $site_from to $site_to"
  log "one github.com record of $dur s for the site in front from $site_from to $site_to"
}
