# Shared by the browser tests: the desktop's accessibility bus, one local
# HTTPS server for every host name, and Debian's Chromium showing its pages.
# Source it after desktop.sh, inside the desktop, with $WORK made.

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

# One HTTPS server answers for every host; a page's title names its host and
# path, or is the query's title= when it has one (pages of several sites that
# share a title). Sets PORT.
start_page_server() {
  openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=tidewatch.test \
    -keyout "$WORK/key.pem" -out "$WORK/cert.pem" >/dev/null 2>&1 || fail "no test certificate"
  cat >"$WORK/serve.py" <<'PY'
import html, http.server, ssl, sys, urllib.parse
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
open(sys.argv[3], "w").write(str(server.server_address[1]))
server.serve_forever()
PY
  spawn python3 "$WORK/serve.py" "$WORK/cert.pem" "$WORK/key.pem" "$WORK/port"
  wait_until 10 test -s "$WORK/port" || fail "the page server did not start"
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
  wait_until 30 browser_window || fail "no Chromium window"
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
  wait_until 15 sh -c "'$probe' $CHROME_PID | grep -q '^${urls[$(($1 - 1))]}'" \
    || fail "tab $1 (${urls[$(($1 - 1))]}) never showed on the accessibility bus"
  printf -v "SHOWN_$1" '%s' "$(now)"
}

# The records from the one with id FIRST on, against SWITCHES ("site asked
# shown": each switch of window or site, when it was asked for and when the
# window system had it in front): FIRST of SITE, then one record per switch,
# each of the site in front, starting within a sample of its switch and
# ending where the next starts. Only a window just opened (the first switch,
# when OPENED is given) may show no page yet at its first sample; that
# stretch, under 5 s, is dropped like any short one, so there the records may
# be a sample apart.
check_switch_records() { # FIRST SITE [OPENED]
  local first_id=$1 opened=${3:-} rows site start end previous_end expected asked shown gap i slack=2
  log "switches (site, asked, shown):"; printf '    %s\n' "${SWITCHES[@]}"
  log "records:"; sql "SELECT id, IFNULL(url_domain, '-'), window_title, start_time, IFNULL(end_time, '-'), duration_seconds
                       FROM activities WHERE id >= $first_id ORDER BY id" | sed 's/^/    /'
  mapfile -t rows < <(sql "SELECT IFNULL(url_domain, '-'), start_time, IFNULL(end_time, 0)
                            FROM activities WHERE id >= $first_id ORDER BY id")
  [ "${#rows[@]}" = $(( ${#SWITCHES[@]} + 1 )) ] \
    || fail "${#rows[@]} records from the first window's on, expected $(( ${#SWITCHES[@]} + 1 ))"
  IFS='|' read -r site _ previous_end <<<"${rows[0]}"
  [ "$site" = "$2" ] || fail "the first record is $site, expected $2"
  for i in "${!SWITCHES[@]}"; do
    read -r expected asked shown <<<"${SWITCHES[$i]}"
    IFS='|' read -r site start end <<<"${rows[$((i + 1))]}"
    [ "$site" = "$expected" ] || fail "record $((i + 1)) is $site, expected $expected (switch $i)"
    gap=1
    [ "$i" = 0 ] && [ -n "$opened" ] && gap=$((4 + slack))
    awk -v s="$start" -v k="$asked" -v w="$shown" -v p="$previous_end" -v sl=$slack -v g=$gap \
      'BEGIN { exit !(s >= k - 1 && s <= w + 4 + sl && s - p < g) }' \
      || fail "record $((i + 1)) ($site) started at $start, after $previous_end; asked for at $asked, in front at $shown"
    previous_end=$end
  done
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
check_one_github_record() { # BEFORE FROM TO [GAP]
  # GAP: the seconds that may go unrecorded at each change of site (1 unless given).
  local before=$1 site_from=$2 site_to=$3 gap=${4:-1} rows first first_end site start end dur last last_start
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
