#!/usr/bin/env bash
# 200 bookmarks against a local server with favicons, to all launchers built: one
# `vintari --import-bookmarks` beside 200 sequential `vintari --import` runs, each in a fresh
# home. Prints wall and CPU time (the process and its children) of each, median of RUNS runs
# (default 3), and the ratio of the medians.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$PWD/build/bin/vintari
runs=${RUNS:-3}
count=${COUNT:-200}
work=$(mktemp -d)
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT

# The sites: a page naming a 64-pixel icon each.
python3 - "$work/www" "$count" <<'PY'
import os, sys, struct, zlib
root, count = sys.argv[1], int(sys.argv[2])
def png(n, rgb):
    raw = b"".join(b"\0" + bytes(rgb) * n for _ in range(n))
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 2, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
for i in range(count):
    d = os.path.join(root, f"s{i}")
    os.makedirs(d)
    open(os.path.join(d, "index.html"), "w").write('<html><head><link rel="icon" href="icon.png"></head></html>')
    open(os.path.join(d, "icon.png"), "wb").write(png(64, ((i * 37) % 256, (i * 91) % 256, 160)))
PY
python3 -c 'import http.server, functools, sys
h = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
h.log_message = lambda *a: None
s = http.server.ThreadingHTTPServer(("127.0.0.1", 0), h)
print(s.server_address[1], flush=True)
s.serve_forever()' "$work/www" > "$work/port" 2>/dev/null &
server=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")

{
  echo '<!DOCTYPE NETSCAPE-Bookmark-file-1>'
  echo '<DL><p>'
  for i in $(seq 0 $((count - 1))); do
    echo "  <DT><A HREF=\"http://127.0.0.1:$port/s$i/\">站点 $i</A>"
  done
  echo '</DL><p>'
} > "$work/bookmarks.html"

# Runs a shell command in a fresh home; prints "wall cpu" in seconds.
measure() {
  rm -rf "$work/home"; mkdir "$work/home"
  QUENMOOR_HOME="$work/home" python3 -c 'import os, resource, subprocess, sys, time
t = time.perf_counter()
subprocess.run(["bash", "-c", sys.argv[1]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
wall = time.perf_counter() - t
r = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{wall:.2f} {r.ru_utime + r.ru_stime:.2f}")' "$1"
}

bulk=() sequential=()
for run in $(seq "$runs"); do
  bulk+=("$(measure "'$bin' --import-bookmarks '$work/bookmarks.html'")")
  sequential+=("$(measure "for i in \$(seq 0 $((count - 1))); do '$bin' --import \"站点 \$i\" http://127.0.0.1:$port/s\$i/ >/dev/null; done")")
  echo "run $run: bulk ${bulk[-1]}  sequential ${sequential[-1]}  (wall s, CPU s)"
done
python3 - "${bulk[@]}" -- "${sequential[@]}" <<'PY'
import statistics, sys
args = sys.argv[1:]
cut = args.index("--")
bulk = [tuple(map(float, a.split())) for a in args[:cut]]
seq = [tuple(map(float, a.split())) for a in args[cut + 1:]]
bw, bc = statistics.median(b[0] for b in bulk), statistics.median(b[1] for b in bulk)
sw, sc = statistics.median(s[0] for s in seq), statistics.median(s[1] for s in seq)
print(f"bulk import:       {bw:.2f} s wall, {bc:.2f} s CPU (median of {len(bulk)})")
print(f"sequential import: {sw:.2f} s wall, {sc:.2f} s CPU (median of {len(seq)})")
print(f"ratio (sequential / bulk): {sw / bw:.1f}x wall, {sc / bc:.1f}x CPU   goal: at least 3x wall")
PY
