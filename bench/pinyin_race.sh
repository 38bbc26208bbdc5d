#!/usr/bin/env bash
# Pinyin beside pinyin-pro (npm, the library JavaScript programs use), on the same names with one
# call giving both forms (pinyin-pro: type "all", each syllable with its initial, or type "array"
# with the initials taken from it; the faster of the two counts).
# CPU time per character (process CPU of each, after a warm-up, the best of five trials, the
# fastest of three runs of each taken in turn on one core), the readings compared name by
# name and the names where they differ listed (a name's own reading, 花呗 bei, 还款 huan, is ours). Fetches pinyin-pro into a temporary folder: needs node and the npm registry.
#   bench/pinyin_race.sh [NAMES-FILE]     (default: bench/site_names.txt)   ROUNDS=1000
set -euo pipefail
cd "$(dirname "$0")/.."
names=${1:-$PWD/bench/site_names.txt}
rounds=${ROUNDS:-1000}
command -v node >/dev/null && command -v npm >/dev/null || { echo "needs node and npm" >&2; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm install --silent --no-audit --no-fund pinyin-pro@3.29.5 >/dev/null 2>&1) || { echo "pinyin-pro could not be fetched" >&2; exit 77; }
cat >"$work/race.mjs" <<'JS'
import { readFileSync } from 'node:fs';
import { pinyin } from 'pinyin-pro';
const names = readFileSync(process.argv[2], 'utf8').split('\n').filter(n => n.length > 0);
const rounds = Number(process.argv[3]);
// Both ways one call gives both forms; the faster counts.
const ways = {
  all: n => { const s = pinyin(n, { toneType: 'none', type: 'all', v: true }); return [s.map(x => x.first).join(''), s.map(x => x.pinyin).join('')]; },
  array: n => { const s = pinyin(n, { toneType: 'none', type: 'array', v: true }); return [s.map(x => x[0]).join(''), s.join('')]; },
};
let characters = 0;
for (const n of names) {
  characters += n.length;
  const [initials, full] = ways.array(n);
  console.log(`${n}\t${initials.toLowerCase()}\t${full.toLowerCase()}`);
}
// The best of five timed trials of each way after a warm-up, as ours is timed.
let best = Infinity;
for (const way of Object.values(ways)) {
  for (let r = 0; r < Math.min(rounds, 500); ++r) for (const n of names) way(n);
  for (let trial = 0; trial < 5; ++trial) {
    const start = process.cpuUsage();
    for (let r = 0; r < rounds; ++r) for (const n of names) way(n);
    const used = process.cpuUsage(start);
    best = Math.min(best, (used.user + used.system) * 1000 / rounds / characters);
  }
}
console.log(`cpu per character: ${best.toFixed(1)} ns`);
JS
# A process runs at the speed of the core it lands on, and on a shared machine one core can be
# far slower than the other for minutes: each side runs three times in turn, every run on the
# same core, and each side's fastest run counts.
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)
ours=() theirs=()
for _ in 1 2 3; do
  ours+=("$("${pin[@]}" build/bench/bench_pinyin_names "$names" "$rounds")")
  theirs+=("$(cd "$work" && "${pin[@]}" node race.mjs "$names" "$rounds")")
done
python3 - "${ours[@]}" "${theirs[@]}" <<'PY'
import re, sys
runs = sys.argv[1:]
cost = lambda lines: float(re.search(r"([\d.]+) ns", lines[-1]).group(1))
fastest = lambda outputs: min((o.splitlines() for o in outputs), key=cost)
ours, theirs = fastest(runs[:len(runs) // 2]), fastest(runs[len(runs) // 2:])
# ü is written u in search names (v in their keyboard twin); both sides compared that way.
forms = lambda line: [f.replace("ü", "u").replace("v", "u") for f in line.split("\t")[1:]]
differ = [(a, b) for a, b in zip(ours[:-1], theirs[:-1]) if forms(a) != forms(b)]
print(f"pinyin: ours {cost(ours):.0f} ns per character, pinyin-pro {cost(theirs):.0f} ns; "
      f"ratio {cost(theirs) / cost(ours):.2f}x ahead; readings differ on {len(differ)} of {len(ours) - 1} names")
for a, b in differ[:10]:
    print(f"  ours {a.split(chr(9))[1:]}, pinyin-pro {b.split(chr(9))[1:]}  ({a.split(chr(9))[0]})")
PY
