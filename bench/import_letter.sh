#!/usr/bin/env bash
# Whole-process CPU time of `vintari --import` of a Chinese name whose site has no icon (a
# local server answers the page without icon links and 404 for favicon.ico, so a letter icon is
# drawn), beside a shell script that draws the same two letters with ImageMagick, makes the two
# smaller sizes and writes a desktop entry. The two run in pairs, each with a fresh home; CPU
# time is user + system of the process and its children (getrusage). Prints the median of RUNS
# runs of each and the median of the run-by-run ratios.   RUNS=9 bench/import_letter.sh
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-9}
bin=$PWD/build/bin/vintari
convert=/usr/bin/convert   # ImageMagick itself, never a stand-in earlier in PATH
[ -x "$convert" ] || { echo "needs ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
font=$(fc-match -f '%{file}' 'Noto Sans CJK SC:bold')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/script.sh" <<'SH'
#!/bin/sh
set -e
dir=$1; convert=$2; font=$3; entry=$4
mkdir -p "$dir/icons" "$dir/applications"
"$convert" -size 512x512 xc:'#1f6feb' -font "$font" -pointsize 200 -fill white -gravity center \
  -annotate +0+0 '招商' "$dir/icons/site.png"
"$convert" "$dir/icons/site.png" -resize 256x256 "$dir/icons/site-256.png"
"$convert" "$dir/icons/site.png" -resize 128x128 "$dir/icons/site-128.png"
"$entry" "$dir" "$dir/icons/site-256.png"
SH
chmod +x "$work/script.sh"

# A local site that answers its page without icon links, and 404 for everything else.
python3 - "$work/port" <<'PY' &
import http.server, sys
class Site(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = "<html><head><title>招商银行</title></head><body></body></html>".encode()
        self.send_response(200 if self.path == "/" else 404)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Site)
open(sys.argv[1], "w").write(str(server.server_address[1]))
server.serve_forever()
PY
site=$!
trap 'kill $site 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done

bench/paired_cpu.py "letter import" 1.0 "$runs" "$work" "$bin" --import 招商银行 "http://127.0.0.1:$(cat "$work/port")/" \
  -- "$work/script.sh" "{dir}" "$convert" "$font" "$PWD/bench/desktop_entry.sh"
