#!/usr/bin/env bash
# What a command costs beside its floor, run in pairs (CPU: user + system of the process and its
# children, getrusage; wall beside it; medians of RUNS runs and of the run-by-run ratios):
#   `--version` and `--list` (100 links) beside a program linked to Qt Core alone that prints a line;
#   `--import` of a Chinese name with a ready 512-pixel icon beside a C program that copies the
#   icon and writes a desktop entry, both started through the same `sh -c 'exec …'`; beside the
#   same floor, the full program and the Qt-Core-only one starting and doing nothing else.
#   RUNS=21 bench/start_costs.sh
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-21}
bin=$PWD/build/bin/vintari
convert=/usr/bin/convert   # ImageMagick itself, never a stand-in earlier in PATH
[ -x "$convert" ] || { echo "needs ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/library_fixture.py "$work/home-100" 100
QUENMOOR_HOME=$work/icon-home "$bin" --self-icon "$work/icon-1024.png" >/dev/null
"$convert" "$work/icon-1024.png" -resize 512x512 "$work/icon.png"

python3 - "$runs" "$work" "$bin" "$PWD/build/bench" <<'PY'
import os, resource, statistics, subprocess, sys, tempfile, time
runs, work, binary, benches = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]

def measure(argv, env):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime), wall

def pair(label, ours, floor):
    cpu, wall, fcpu, fwall = [], [], [], []
    measure(*ours(0)); measure(*floor(0))  # warm the page cache
    for r in range(runs):
        c, w = measure(*ours(r)); cpu.append(c); wall.append(w)
        c, w = measure(*floor(r)); fcpu.append(c); fwall.append(w)
    ratio = statistics.median(a / b for a, b in zip(cpu, fcpu))
    print(f"{label}: CPU {statistics.median(cpu)*1000:.1f} ms against {statistics.median(fcpu)*1000:.1f} ms, "
          f"wall {statistics.median(wall)*1000:.1f} ms against {statistics.median(fwall)*1000:.1f} ms; "
          f"ratio {ratio:.2f}x (median of {runs} paired runs)")

home = dict(os.environ, QUENMOOR_HOME=os.path.join(work, "home-100"))
core = [os.path.join(benches, "bench_core_floor")]
pair("--version", lambda r: ([binary, "--version"], home), lambda r: (core, home))
pair("--list", lambda r: ([binary, "--list"], home), lambda r: (core, home))
wrap = ["/bin/sh", "-c", 'exec "$0" "$@"']
icon = os.path.join(work, "icon.png")
def ours(r):
    return wrap + [binary, "--import", "招商银行", "https://www.cmbchina.com/", icon], \
        dict(os.environ, QUENMOOR_HOME=tempfile.mkdtemp(dir=work))
def floor(r):
    return wrap + [os.path.join(benches, "bench_import_floor"), tempfile.mkdtemp(dir=work), "招商银行",
                   "https://www.cmbchina.com/", icon], None
pair("--import", ours, floor)
# What bounds that ratio from below: a program that starts and does nothing, beside the same floor.
full = os.path.join(os.path.dirname(os.path.dirname(binary)), "libexec", "vintari", "vintari-full")
pair("the full program's start alone (vintari-full --version)", lambda r: (wrap + [full, "--version"], home), floor)
pair("a Qt-Core-only program's start alone", lambda r: (wrap + core, home), floor)
PY
