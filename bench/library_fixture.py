#!/usr/bin/env python3
"""Writes a home with N links whose launchers and desktop entries are already right, as a
long-used library looks: python3 bench/library_fixture.py HOME N"""
import json, os, sys, uuid

home, count = sys.argv[1], int(sys.argv[2])
share = os.path.join(home, ".local/share")
support = os.path.join(share, "vintari")
apps = os.path.join(support, "launchers")
entries = os.path.join(share, "applications")
os.makedirs(entries, exist_ok=True)
links = []
for i in range(count):
    name = f"Site{i}"
    link_id = str(uuid.UUID(int=i + 1))
    identifier = "local.quenmoor." + link_id
    contents = os.path.join(apps, name + ".app", "Contents")
    os.makedirs(os.path.join(contents, "MacOS"), exist_ok=True)
    with open(os.path.join(contents, "Info.plist"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>'
                f'<key>CFBundleIdentifier</key><string>{identifier}</string>'
                f'<key>CFBundleName</key><string>{name}</string>'
                '<key>CFBundleAlternateNames</key><array><string>kw</string></array></dict></plist>\n')
    with open(os.path.join(entries, identifier + ".desktop"), "w") as f:
        f.write(f"[Desktop Entry]\nType=Application\nName={name}\nKeywords=kw;\n"
                f"Exec={support}/launch/{identifier}/_\nTerminal=false\n"
                f"X-Vintari-Bundle={apps}/{name}.app\n")
    links.append({"id": link_id, "name": name, "url": f"https://example.com/{i}",
                  "appName": name + ".app", "keywords": ["kw"]})
with open(os.path.join(support, "links.json"), "w") as f:
    json.dump(links, f, indent=4, ensure_ascii=False)
