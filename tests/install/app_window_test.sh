#!/usr/bin/env bash
# Launchers that open their site in a window of its own, with the real browsers of this machine
# under Xvfb and a window manager. Each desktop entry's Exec line runs as a desktop runs it; a
# window must appear whose WM_CLASS matches the entry's StartupWMClass the way GNOME Shell
# matches it (the instance first, then the class), and a second launch while the first runs
# opens another window of the site or raises the first, never a dialog. A browser this machine
# lacks is skipped with the reason. Usage: app_window_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)

# Firefox hands a second launch to the running one over the session bus, as on every desktop;
# Chromium as root needs --no-sandbox, which Debian's wrapper reads only from /etc/chromium.d,
# so the test adds it there inside a mount namespace of its own.
if [ "${VINTARI_APP_WINDOW_SESSION:-}" != 1 ]; then
  for program in Xvfb openbox xprop dbus-run-session; do
    command -v "$program" >/dev/null || { echo "SKIP: $program is not installed"; exit 77; }
  done
  namespace=()
  [ "$(id -u)" = 0 ] && namespace=(unshare -m)
  exec env VINTARI_APP_WINDOW_SESSION=1 "${namespace[@]}" dbus-run-session -- "$0" "$@" 2>&1
fi

work=$(mktemp -d)
pids=()
# The browsers the launchers started (they leave the launcher's process behind).
stop_browsers() {
  pkill -f -- "--app=http://127.0.0.1" 2>/dev/null || true
  pkill -f -- "--profile $work/" 2>/dev/null || true
  sleep 1
}
cleanup() {
  stop_browsers
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "$(id -u)" = 0 ] && [ -d /etc/chromium.d ]; then
  mkdir "$work/chromium.d"
  cp -a /etc/chromium.d/. "$work/chromium.d/"
  echo 'export CHROMIUM_FLAGS="$CHROMIUM_FLAGS --no-sandbox"' >"$work/chromium.d/zz-vintari-test"
  mount --bind "$work/chromium.d" /etc/chromium.d
fi

export HOME="$work/home" QUENMOOR_HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$HOME" "$XDG_RUNTIME_DIR"
unset XDG_DATA_HOME

mkdir "$work/site"
echo '<html><head><title>Page Two</title></head><body><h1>Two</h1></body></html>' >"$work/site/page2.html"
port=$((20000 + RANDOM % 20000))
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/site" >/dev/null 2>&1 &
pids+=($!)

# The window manager must be up before any window is looked for: a test that went on without
# it would see no windows at all.
source "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$work/xvfb.log" || fail "Xvfb did not start"
pids+=("$xvfb_pid")
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.2; done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || { cat "$work/openbox.log" >&2; fail "openbox did not start"; }

vintari() { QT_QPA_PLATFORM=offscreen "$build/bin/vintari" "$@"; }

# "instance class title" of every managed window, one a line.
windows() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
    local class name
    class=$(xprop -id "$id" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS(STRING) = "\(.*\)", "\(.*\)"$/\1 \2/p')
    name=$(xprop -id "$id" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
    [ -n "$class" ] && echo "$class $name"
  done
}
# The windows GNOME Shell would give to an entry with StartupWMClass=$1.
matching() { windows | awk -v c="$1" '$1 == c || $2 == c'; }
wait_for() { # $1 class, $2 how many at least; a first start of a fresh profile under load is slow
  for _ in $(seq 300); do
    [ "$(matching "$1" | grep -c "Page Two" || true)" -ge "$2" ] && return 0
    sleep 0.2
  done
  return 1
}

available=$(vintari --browsers 2>/dev/null | awk -F'\t' '$1 == "window" {print $2}')
cases=("chromium own" "chromium isolated" "firefox-esr isolated" "org.gnome.Epiphany isolated")
ran=0
for case in "${cases[@]}"; do
  read -r browser profile <<<"$case"
  if ! grep -qx "$browser" <<<"$available"; then
    echo "SKIP: $browser is not installed here"
    continue
  fi
  name="App ${browser} ${profile}"
  options=(--window "$browser")
  [ "$profile" = isolated ] && options+=(--isolated)
  vintari --import "$name" "http://127.0.0.1:$port/page2.html" "${options[@]}" >/dev/null || fail "import of $name"
  entry=$(grep -l "^Name=$name$" "$HOME/.local/share/applications/"*.desktop) || fail "no desktop entry for $name"
  desktop-file-validate "$entry" || fail "$name: desktop entry rejected"
  class=$(sed -n 's/^StartupWMClass=//p' "$entry")
  [ -n "$class" ] || fail "$name: no StartupWMClass"
  exec_line=$(sed -n 's/^Exec=//p' "$entry")

  log="$work/launch.log"
  $exec_line >"$log" 2>&1 &
  wait_for "$class" 1 || {
    windows
    pgrep -a -f -- "--app=|--application-mode" >&2 || true
    tail -n 30 "$log" >&2
    fail "$name: no window of class $class"
  }
  # A second launch while the first runs: another window of the site, or the first raised.
  $exec_line >>"$log" 2>&1 &
  second=$!
  sleep 4
  wait_for "$class" 1 || fail "$name: the window went away on a second launch"
  if matching "$class" | grep -v "Page Two" | grep -q .; then
    windows
    fail "$name: a second launch showed a window that is not the site's (a dialog)"
  fi
  for _ in $(seq 50); do kill -0 "$second" 2>/dev/null || break; sleep 0.2; done
  ! kill -0 "$second" 2>/dev/null || fail "$name: the second launch did not hand over and end"
  echo "ok: $name: $(matching "$class" | wc -l) window(s) of class $class"
  stop_browsers
  ran=$((ran + 1))
done
[ "$ran" -gt 0 ] || { echo "SKIP: no browser that opens its own windows is installed"; exit 77; }
echo "$ran passed, 0 failed"
