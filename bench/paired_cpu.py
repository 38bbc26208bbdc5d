#!/usr/bin/env python3
"""Whole-process CPU (user + system of the process and its children, getrusage) of a vintari
command beside a shell script, run in pairs; prints both medians and the median of the
run-by-run ratios, with the wall times beside them. Each run gets a fresh directory: vintari as QUENMOOR_HOME, the script
wherever its arguments say "{dir}".

    paired_cpu.py LABEL GOAL RUNS WORK VINTARI-ARG... -- SCRIPT-ARG...
"""
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time


walls = {}


def cpu_of(argv, env=None, wall=None):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    if wall is not None:
        wall.append(time.perf_counter() - start)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    label, goal, runs, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    rest = sys.argv[5:]
    split = rest.index("--")
    vintari_argv, script_argv = rest[:split], rest[split + 1:]
    vintari, script, vintari_wall, script_wall = [], [], [], []
    for _ in range(runs):
        env = dict(os.environ, QUENMOOR_HOME=tempfile.mkdtemp(dir=work))
        vintari.append(cpu_of(vintari_argv, env, vintari_wall))
        fresh = tempfile.mkdtemp(dir=work)
        script.append(cpu_of([arg.replace("{dir}", fresh) for arg in script_argv], None, script_wall))
    ratios = [v / s for v, s in zip(vintari, script)]
    mv, ms = statistics.median(vintari), statistics.median(script)
    print(f"{label} CPU: vintari median {mv * 1000:.0f} ms (min {min(vintari) * 1000:.0f}), "
          f"script median {ms * 1000:.1f} ms (min {min(script) * 1000:.1f}), {runs} runs each; wall: vintari "
          f"{statistics.median(vintari_wall) * 1000:.0f} ms, script {statistics.median(script_wall) * 1000:.1f} ms")
    print(f"{label} ratio (median of run-by-run ratios): {statistics.median(ratios):.2f}x  goal <= {goal}x")


main()
