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
dir=$1; icon=$2; convert=$3; entry=$4
mkdir -p "$dir/icons" "$dir/applications"
cp "$icon" "$dir/icons/site.png"
"$convert" "$icon" -resize 256x256 "$dir/icons/site-256.png"
"$convert" "$icon" -resize 128x128 "$dir/icons/site-128.png"
"$entry" "$dir" "$dir/icons/site-256.png"
SH
chmod +x "$work/script.sh"

bench/paired_cpu.py import 2.5 "$runs" "$work" "$bin" --import 招商银行 https://www.cmbchina.com/ "$work/icon.png" \
  -- "$work/script.sh" "{dir}" "$work/icon.png" "$convert" "$PWD/bench/desktop_entry.sh"
