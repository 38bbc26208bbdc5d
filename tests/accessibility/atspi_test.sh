#!/usr/bin/env bash
# The window read through AT-SPI, as a screen reader reads it: a private session bus with the
# accessibility bus, an X server (Xvfb), the window on it, and tests/accessibility/atspi_check.py.
#   atspi_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/setup installs it)" >&2; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' || { echo "needs python3-pyatspi (scripts/setup installs it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUENMOOR_HOME=$work/home LANGUAGE=zh_CN LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$QUENMOOR_HOME/.local/share/vintari"
cat >"$QUENMOOR_HOME/.local/share/vintari/links.json" <<'JSON'
[{"id": "1", "name": "招商银行", "url": "https://www.cmbchina.com/"},
 {"id": "2", "name": "GitHub", "url": "https://github.com/", "keywords": ["code"]}]
JSON
exec dbus-run-session -- bash -c '
  set -euo pipefail
  source "$1/tests/support/xvfb.sh"
  start_xvfb /dev/null || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
  xvfb=$xvfb_pid
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  bus=$!
  export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
  "$0/bin/vintari" >/dev/null 2>&1 &
  window=$!
  status=0
  /usr/bin/python3 "$1/tests/accessibility/atspi_check.py" 招商银行 GitHub || status=$?
  kill $window $bus $xvfb 2>/dev/null || true
  exit $status
' "$build" "$source_dir"
