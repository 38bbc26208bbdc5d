#!/usr/bin/env bash
# ARCHITECTURE.md names every source file the build compiles (by its folder and file name), so a
# reader can find any file's job there. Usage: architecture_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
missing=0
while IFS= read -r file; do
  folder=${file%/*} name=${file##*/}
  case $folder in tools/*) folder=tools name=${file#tools/} ;; esac
  if ! grep -F -- "**$folder/**" ARCHITECTURE.md | grep -qF -- "\`$name\`"; then
    echo "ARCHITECTURE.md does not name $file"
    missing=$((missing + 1))
  fi
done < <(find src tools -name '*.cpp' | sort)
[ "$missing" -eq 0 ] || exit 1
echo "1 passed, 0 failed"
