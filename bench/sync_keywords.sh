#!/usr/bin/env bash
# Times `vintari --sync-keywords` over 1,000 launchers whose search names are already right.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/bin/vintari
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export QUENMOOR_HOME=$home
python3 - "$home" <<'PY'
import json, os, sys, uuid
home = sys.argv[1]
apps = os.path.join(home, "Applications/Vintari")
support = os.path.join(home, "Library/Application Support/Vintari")
os.makedirs(support, exist_ok=True)
links = []
for i in range(1000):
    name = f"Site{i}"
    contents = os.path.join(apps, name + ".app", "Contents")
    os.makedirs(contents, exist_ok=True)
    with open(os.path.join(contents, "Info.plist"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>'
                f'<key>CFBundleName</key><string>{name}</string>'
                '<key>CFBundleAlternateNames</key><array><string>kw</string></array></dict></plist>')
    links.append({"id": str(uuid.uuid4()), "name": name, "url": "https://example.com/",
                  "appName": name + ".app", "keywords": ["kw"]})
json.dump(links, open(os.path.join(support, "links.json"), "w"))
PY
"$bin" --sync-keywords >/dev/null   # warm the page cache
for i in 1 2 3; do
  python3 -c 'import subprocess, sys, time
t = time.perf_counter(); subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
print(f"run: {time.perf_counter() - t:.3f} s")' "$bin" --sync-keywords
done
