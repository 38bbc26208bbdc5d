#!/usr/bin/env bash
# The window comes up natively on a Wayland session (Weston's headless compositor) and on X11
# (Xvfb): started through `vintari`, it must become the window's program, load that display's Qt
# platform plugin, and its store must start. Each program is ended by the process id it got.
# Usage: display_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Waits until process $1 runs the window's program with the plugin $2 loaded, and home $3 has the store's folders.
came_up() {
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || return 1
    if [ "$(readlink "/proc/$1/exe")" = "$build/libexec/vintari/vintari-window" ] && grep -q "$2" "/proc/$1/maps" \
      && [ -d "$3/.local/share/vintari/icons" ]; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

weston --backend=headless-backend.so --socket=wayland-vintari --idle-time=0 >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/wayland-vintari" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/wayland-vintari" ] || { cat "$work/weston.log" >&2; fail "weston did not start"; }
QUENMOOR_HOME="$work/wayland" WAYLAND_DISPLAY=wayland-vintari QT_QPA_PLATFORM=wayland "$build/bin/vintari" >"$work/wayland.log" 2>&1 &
pids+=($!)
came_up "$!" libqwayland "$work/wayland" || { cat "$work/wayland.log" >&2; fail "no window on Wayland"; }

source "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$work/xvfb.log" || fail "Xvfb did not start"
pids+=("$xvfb_pid")
QUENMOOR_HOME="$work/x11" QT_QPA_PLATFORM=xcb "$build/bin/vintari" >"$work/x11.log" 2>&1 &
pids+=($!)
came_up "$!" libqxcb "$work/x11" || { cat "$work/x11.log" >&2; fail "no window on X11"; }
echo "1 passed, 0 failed"
