#!/usr/bin/env bash
# The project builds with CMake's default generator (Unix Makefiles), as packagers and IDEs run
# it, not only with Ninja: configure a fresh tree and build what differs between generators
# (generated files in folders of their own) plus a helper program.
set -euo pipefail
source="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$source" -B "$work" -G "Unix Makefiles" -DVINTARI_BUILD_TESTS=OFF -DVINTARI_BUILD_BENCH=OFF >/dev/null
cmake --build "$work" --target vintari_translations iconutil -- -j2 >/dev/null
for language in en ja; do
  [ -s "$work/src/i18n/vintari_$language.qm" ] || { echo "FAIL: no vintari_$language.qm" >&2; exit 1; }
done
echo "1 passed, 0 failed"
