#!/usr/bin/env bash
# CPU time (user + system, the process and every helper it runs) of the commands that touch one
# launcher, in libraries of 10, 1,000 and 10,000 links whose launchers and desktop entries exist:
# `--keywords` (changing one link's keywords), `--import` (a new link with a local icon) and
# `--sync-keywords` with nothing to change. Fixed cost is the 10-link figure; the per-link cost
# is the slope from 10 to 10,000 (for --sync-keywords, the median of differences of runs taken in
# turn). Median of RUNS runs, every run on one core.   RUNS=5 bench/command_costs.sh
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-5}
bin=$PWD/build/bin/vintari
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QUENMOOR_HOME=$work/icon-home "$bin" --self-icon "$work/icon.png" >/dev/null
for n in 10 1000 10000; do python3 bench/library_fixture.py "$work/home-$n" "$n"; done

python3 - "$runs" "$work" "$bin" <<'PY'
import os, resource, statistics, subprocess, sys, time
runs, work, binary = int(sys.argv[1]), sys.argv[2], sys.argv[3]

walls = {}
# Every run on one core: on a shared machine one core can be far slower than the other for
# minutes, and a command would cost what the core it landed on gave it.
os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})

def cpu(argv, home, wall=None):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(argv, env=dict(os.environ, QUENMOOR_HOME=home), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)
    if wall is not None:
        wall.append(time.perf_counter() - start)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)

def median_of(make_argv, home, key):
    cpu(make_argv(-1), home)  # warm the page cache
    wall = []
    figure = statistics.median(cpu(make_argv(r), home, wall) for r in range(runs))
    walls[key] = statistics.median(wall)
    return figure

figures = {}
for n in (10, 1000, 10000):
    home = os.path.join(work, f"home-{n}")
    figures[("keywords", n)] = median_of(lambda r: [binary, "--keywords", "Site5", f"kw k{r}"], home, ("keywords", n))
    figures[("import", n)] = median_of(
        lambda r: [binary, "--import", f"New{r + 1}", "https://example.com/new", os.path.join(work, "icon.png")], home,
        ("import", n))
    figures[("sync", n)] = median_of(lambda r: [binary, "--sync-keywords"], home, ("sync", n))
    print(f"{n:>6} links: --keywords {figures[('keywords', n)]*1000:6.0f} ms  --import {figures[('import', n)]*1000:6.0f} ms"
          f"  --sync-keywords {figures[('sync', n)]*1000:6.0f} ms   (CPU, median of {runs}; wall "
          f"{walls[('keywords', n)]*1000:.0f}, {walls[('import', n)]*1000:.0f}, {walls[('sync', n)]*1000:.0f} ms)")
for command in ("keywords", "import"):
    fixed = figures[(command, 10)]
    slope = (figures[(command, 10000)] - fixed) / 9990 * 1000
    ok = fixed <= 0.1 and slope <= 0.02
    print(f"--{command}: fixed {fixed*1000:.0f} ms CPU (goal <= 100), {slope:.4f} ms per link (goal <= 0.02): "
          + ("met" if ok else "NOT MET"))
sync = figures[("sync", 10000)]
# The per-link cost from runs at 10 and 10,000 links taken in turn, so a slow spell of the
# machine falls on both sides of each difference: the median of the differences.
small, large = os.path.join(work, "home-10"), os.path.join(work, "home-10000")
sync_argv = [binary, "--sync-keywords"]
differences = [cpu(sync_argv, large) - cpu(sync_argv, small) for _ in range(runs)]
slope = statistics.median(differences) / 9990 * 1e6
print(f"--sync-keywords over 10,000 unchanged: {sync*1000:.0f} ms CPU, wall {walls[('sync', 10000)]*1000:.0f} ms "
      f"(goal <= 250), {slope:.1f} µs per link (goal <= 10): " + ("met" if sync <= 0.25 and slope <= 10 else "NOT MET"))
PY
