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
dir=$1; convert=$2; font=$3
mkdir -p "$dir/icons" "$dir/applications"
"$convert" -size 512x512 xc:'#1f6feb' -font "$font" -pointsize 200 -fill white -gravity center \
  -annotate +0+0 '招商' "$dir/icons/site.png"
"$convert" "$dir/icons/site.png" -resize 256x256 "$dir/icons/site-256.png"
"$convert" "$dir/icons/site.png" -resize 128x128 "$dir/icons/site-128.png"
cat >"$dir/applications/site.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=招商银行
Keywords=zsyh;zhaoshangyinhang;
Exec=xdg-open https://www.cmbchina.com/
Icon=$dir/icons/site-256.png
DESKTOP
SH
chmod +x "$work/script.sh"

python3 - "$runs" "$work" "$bin" "$convert" "$font" <<'PY'
import http.server, os, resource, statistics, subprocess, sys, tempfile, threading
runs, work, binary, convert, font = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]

class Site(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b"<html><head><title>\xe6\x8b\x9b\xe5\x95\x86\xe9\x93\xb6\xe8\xa1\x8c</title></head><body></body></html>"
        self.send_response(200 if self.path == "/" else 404)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Site)
threading.Thread(target=server.serve_forever, daemon=True).start()
site = f"http://127.0.0.1:{server.server_address[1]}/"

def cpu_of(argv, env=None):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)

vintari, script = [], []
for i in range(runs):
    env = dict(os.environ, QUENMOOR_HOME=tempfile.mkdtemp(dir=work))
    vintari.append(cpu_of([binary, "--import", "招商银行", site], env))
    script.append(cpu_of([os.path.join(work, "script.sh"), tempfile.mkdtemp(dir=work), convert, font]))
ratios = sorted(v / s for v, s in zip(vintari, script))
mv, ms = statistics.median(vintari), statistics.median(script)
print(f"letter import CPU: vintari median {mv*1000:.0f} ms (min {min(vintari)*1000:.0f}), "
      f"script median {ms*1000:.0f} ms (min {min(script)*1000:.0f}), {runs} runs each")
print(f"letter import ratio (median of run-by-run ratios): {statistics.median(ratios):.2f}x  goal <= 1.0x")
PY
