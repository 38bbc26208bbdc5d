#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and has Debian's own checker look at
# it: no error and no warning may remain. Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/vintari_*.deb)
dpkg-deb -c "$deb" >"$work/contents"
grep -q "usr/share/doc/vintari/copyright" "$work/contents" || fail "no copyright file"
grep -q "usr/share/metainfo/invalid.quenmoor.Vintari.metainfo.xml" "$work/contents" || fail "no AppStream metainfo"
dpkg-deb -f "$deb" Recommends | grep -q "qt6-wayland" || fail "Qt's Wayland platform is not recommended"
dpkg-deb -f "$deb" Depends | grep -q "libcurl4 (>= 7.85.0)" || fail "curl is not versioned"
report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v "running with root privileges" || true)
if echo "$report" | grep -qE "^[EW]: "; then
  echo "$report" >&2
  fail "lintian"
fi
echo "lintian: no errors or warnings"
