#!/usr/bin/env bash
# Whole-process CPU time of `vintari --import` of a Chinese name with a local 512-pixel icon,
# beside a shell script that does the least a launcher needs: copy the icon, make two sizes
# with ImageMagick and write a desktop entry. Each run gets a fresh home; CPU time is user +
# system of the process and its children (getrusage). Prints the median of RUNS runs of each
# and their ratio.   RUNS=9 bench/import_light.sh
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-9}
bin=$PWD/build/bin/vintari
convert=/usr/bin/convert   # ImageMagick itself, never a stand-in earlier in PATH
[ -x "$convert" ] || { echo "needs ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QUENMOOR_HOME=$work/icon-home "$bin" --self-icon "$work/icon-1024.png" >/dev/null
"$convert" "$work/icon-1024.png" -resize 512x512 "$work/icon.png"

cat >"$work/script.sh" <<'SH'
#!/bin/sh
set -e
dir=$1; icon=$2; convert=$3
mkdir -p "$dir/icons" "$dir/applications"
cp "$icon" "$dir/icons/site.png"
"$convert" "$icon" -resize 256x256 "$dir/icons/site-256.png"
"$convert" "$icon" -resize 128x128 "$dir/icons/site-128.png"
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

python3 - "$runs" "$work" "$bin" "$convert" <<'PY'
import os, resource, statistics, subprocess, sys, tempfile
runs, work, binary, convert = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
icon = os.path.join(work, "icon.png")

def cpu_of(argv, env=None):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)

vintari, script = [], []
for i in range(runs):
    home = tempfile.mkdtemp(dir=work)
    env = dict(os.environ, QUENMOOR_HOME=home)
    vintari.append(cpu_of([binary, "--import", "招商银行", "https://www.cmbchina.com/", icon], env))
    script.append(cpu_of([os.path.join(work, "script.sh"), tempfile.mkdtemp(dir=work), icon, convert]))
ratios = sorted(v / s for v, s in zip(vintari, script))
mv, ms = statistics.median(vintari), statistics.median(script)
print(f"import CPU: vintari median {mv*1000:.0f} ms (min {min(vintari)*1000:.0f}), "
      f"script median {ms*1000:.0f} ms (min {min(script)*1000:.0f}), {runs} runs each")
print(f"import ratio (median of run-by-run ratios): {statistics.median(ratios):.2f}x  goal <= 2.5x")
PY
