#!/usr/bin/env bash
# Launchers that open their site in a window of its own, with the real browsers of this machine,
# on X11 (Xvfb + openbox) and on Wayland (a headless weston). Each desktop entry's Exec line
# runs as a desktop runs it, and the window must be the entry's as the desktop decides it: on
# X11 its WM_CLASS instance or class is the entry's StartupWMClass, on Wayland its app_id is
# the entry's file id or StartupWMClass. No window is any other entry's, links to one address
# included, and the user's own browser window is none of them. A second launch while the first
# runs opens another window of the site or raises the first, never a dialog. A browser this
# machine lacks is skipped with the reason. Usage: app_window_test.sh BUILD_DIR
#
# Everything runs in namespaces of its own: no network but loopback (browsers reach for the
# outside world on their own), and its own process tree, so ending the test ends every
# browser it started and nothing else.
set -euo pipefail
[ -z "${VINTARI_TEST_TRACE:-}" ] || set -x
build=$(cd "$1" && pwd)

case "${VINTARI_APP_WINDOW_SESSION:-}" in
"")
  for program in Xvfb openbox xprop weston dbus-run-session unshare ip python3; do
    command -v "$program" >/dev/null || { echo "SKIP: $program is not installed"; exit 77; }
  done
  as=()
  [ "$(id -u)" = 0 ] || as=(-r)
  unshare "${as[@]}" -n -m -p -f --mount-proc true 2>/dev/null || { echo "SKIP: no namespaces to run browsers in"; exit 77; }
  exec env VINTARI_APP_WINDOW_SESSION=namespace unshare "${as[@]}" -n -m -p -f --mount-proc "$0" "$@" 2>&1
  ;;
namespace)
  # The first process of the namespace: it takes in what the browsers leave behind.
  VINTARI_APP_WINDOW_SESSION=session dbus-run-session -- "$0" "$@"
  exit $?
  ;;
esac

ip link set lo up
work=$(mktemp -d)
marker="vintari-app-window-$$-$RANDOM"
# The desktop portal mounts its documents folder below the runtime folder.
trap 'stop_browsers; umount -l "$work/runtime/doc" 2>/dev/null; rm -rf "$work" || true' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The browsers a case started: every process whose environment holds this run's marker.
stop_browsers() {
  local pid pids=()
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    if [ "$pid" != $$ ] && grep -qz "^VINTARI_TEST_MARK=$marker$" "/proc/$pid/environ" 2>/dev/null; then
      pids+=("$pid")
    fi
  done
  [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
  sleep 1
}

# Chromium as root needs --no-sandbox, which Debian's wrapper reads only from /etc/chromium.d;
# Debian's Chromium runs on X11 (XWayland on a Wayland desktop) unless told to pick the
# display's own platform, as users who want it native do. The names the test's sites go by,
# an internationalised one among them, are this mount namespace's alone.
if [ -d /etc/chromium.d ]; then
  mkdir "$work/chromium.d"
  cp -a /etc/chromium.d/. "$work/chromium.d/"
  flags="--ozone-platform-hint=auto"
  [ "$(id -u)" = 0 ] && flags+=" --no-sandbox"
  echo "export CHROMIUM_FLAGS=\"\$CHROMIUM_FLAGS $flags\"" >"$work/chromium.d/zz-vintari-test"
  mount --bind "$work/chromium.d" /etc/chromium.d
fi
cp /etc/hosts "$work/hosts"
echo "127.0.0.1 xn--fiqs8s.test" >>"$work/hosts"
mount --bind "$work/hosts" /etc/hosts

export HOME="$work/home" QUENMOOR_HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$HOME" "$XDG_RUNTIME_DIR"
unset XDG_DATA_HOME
applications="$HOME/.local/share/applications"

# Every path of the site answers with the same page, titled so its windows can be told apart
# from the browsers' own; /user is what the user browses in their own window.
cat >"$work/site.py" <<'EOF'
import http.server, sys
class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        title = b"Own Browsing" if self.path.startswith("/user") else b"Page Two"
        body = b"<html><head><title>" + title + b"</title></head><body><h1>Two</h1></body></html>"
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args): pass
http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Page).serve_forever()
EOF
port=$((20000 + RANDOM % 20000))
python3 "$work/site.py" "$port" &
for _ in $(seq 50); do python3 -c "import socket; socket.create_connection(('127.0.0.1', $port))" 2>/dev/null && break; sleep 0.1; done

vintari() { QT_QPA_PLATFORM=offscreen "$build/bin/vintari" "$@"; }
available=$(vintari --browsers 2>/dev/null | awk -F'\t' '$1 == "window" {print $2}')

# "file-id startup-class" of every entry of ours.
entries() {
  local file
  for file in "$applications"/*.desktop; do
    grep -q '^X-Vintari-Bundle=' "$file" || continue
    echo "$(basename "$file" .desktop) $(sed -n 's/^StartupWMClass=//p' "$file")"
  done
}
# The entries a window of this identity is given to. X11: "instance class"; Wayland: "app_id".
owners() {
  entries | awk -v a="$1" -v b="${2:-}" -v wayland="$display" '
    wayland == "wayland" && ($1 == a || $2 == a) { print $1; next }
    wayland == "x11" && $2 != "" && ($2 == a || $2 == b) { print $1 }'
}

# The link `name` for `address`, opened by `browser` with `profile` ("own" or "isolated"):
# prints its entry's file id.
import_link() {
  local name=$1 address=$2 browser=$3 profile=$4 options=()
  options=(--window "$browser")
  [ "$profile" = isolated ] && options+=(--isolated)
  vintari --import "$name" "$address" "${options[@]}" >/dev/null || fail "import of $name"
  local entry
  entry=$(grep -l "^Name=$name$" "$applications"/*.desktop) || fail "no desktop entry for $name"
  desktop-file-validate "$entry" || fail "$name: desktop entry rejected"
  basename "$entry" .desktop
}

launch() { # $1 entry id, $2 log
  local exec_line
  exec_line=$(sed -n 's/^Exec=//p' "$applications/$1.desktop")
  VINTARI_TEST_MARK=$marker WAYLAND_DEBUG=${wayland_debug:-} $exec_line >>"$2" 2>&1 &
  launched=$!
}

# X11: "instance class title" of every managed window, one a line.
x11_windows() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
    local class name
    class=$(xprop -id "$id" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS(STRING) = "\(.*\)", "\(.*\)"$/\1 \2/p')
    name=$(xprop -id "$id" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
    [ -n "$class" ] && echo "$class $name"
  done
}
# Wayland: the app_ids a log's windows asked for once the site's page was up in them.
wayland_ids() { grep -o 'set_app_id("[^"]*")' "$1" 2>/dev/null | sed 's/set_app_id("\(.*\)")/\1/' | sort -u; }

# Waits until the entry `id` owns a window showing the site; on X11 also that each window
# showing the site has exactly one owner. A fresh profile's first start under load is slow.
wait_for_window() { # $1 entry id, $2 log
  for _ in $(seq 300); do
    if [ "$display" = x11 ]; then
      local found=0 line
      while read -r instance class title; do
        [[ "$title" == *"Page Two"* ]] || continue
        local who
        who=$(owners "$instance" "$class")
        [ "$(wc -l <<<"$who")" = 1 ] && [ -n "$who" ] || fail "a window ($instance, $class) belongs to: ${who:-no entry}"
        [ "$who" = "$1" ] && found=1
      done < <(x11_windows)
      [ $found = 1 ] && return 0
    else
      if grep -q 'set_title("[^"]*Page Two' "$2" 2>/dev/null; then
        local app_id who
        for app_id in $(wayland_ids "$2"); do
          who=$(owners "$app_id")
          [ "$who" = "$1" ] && return 0
        done
      fi
    fi
    sleep 0.2
  done
  return 1
}

run_case() { # name address browser profile
  local name=$1 address=$2 browser=$3 profile=$4
  if ! grep -qx "$browser" <<<"$available"; then
    echo "SKIP: $browser is not installed here"
    return 0
  fi
  local id log="$work/$display-$RANDOM.log"
  id=$(import_link "$name" "$address" "$browser" "$profile")
  launch "$id" "$log"
  wait_for_window "$id" "$log" || {
    { [ "$display" = x11 ] && x11_windows; [ "$display" = wayland ] && wayland_ids "$log"; entries; } >&2 || true
    grep -v 'wl_\|xdg_\|zwp_\|wp_\|zxdg_' "$log" | tail -n 30 >&2 || true
    fail "$display: $name ($address): no window of entry $id"
  }
  if [ "$display" = wayland ]; then
    local app_id other
    for app_id in $(wayland_ids "$log"); do
      other=$(owners "$app_id" | grep -vx "$id" || true)
      [ -z "$other" ] || fail "wayland: $name: its window ($app_id) is also $other's"
    done
  fi
  # A second launch while the first runs: another window of the site, or the first raised,
  # and the launch hands over and ends.
  if [ "$display" = x11 ]; then
    launch "$id" "$log"
    local second=$launched
    sleep 4
    wait_for_window "$id" "$log" || fail "$name: the window went away on a second launch"
    local shown
    shown=$(x11_windows | awk -v c="$(sed -n 's/^StartupWMClass=//p' "$applications/$id.desktop")" '$1 == c || $2 == c')
    if grep -v "Page Two" <<<"$shown" | grep -q .; then
      x11_windows
      fail "$name: a second launch showed a window that is not the site's (a dialog)"
    fi
    for _ in $(seq 50); do kill -0 "$second" 2>/dev/null || break; sleep 0.2; done
    ! kill -0 "$second" 2>/dev/null || fail "$name: the second launch did not hand over and end"
  fi
  # GNOME Web names its window after its desktop file, which it asks the desktop portal for.
  if [ "$browser" = org.gnome.Epiphany ] && [ "$display" = x11 ]; then
    if [ -x /usr/libexec/xdg-desktop-portal ]; then
      ! grep -q "Required desktop file" "$log" || { grep "Required desktop file" "$log" >&2; fail "$name: GNOME Web did not find its desktop file"; }
    else
      echo "SKIP: GNOME Web's desktop file is read through the desktop portal, which is not installed"
    fi
  fi
  echo "ok: $display: $name ($address) is entry $id"
  ran=$((ran + 1))
}

ran=0
site="http://127.0.0.1:$port"
idn="http://中国.test:$port"

# X11: the user's own Chromium is up first, as it usually is, so its windows of the user's
# profile are made by the running browser; two links to one address, one of them isolated,
# keep apart from each other and from it.
source "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$work/xvfb.log" || fail "Xvfb did not start"
openbox >"$work/openbox.log" 2>&1 &
for _ in $(seq 300); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.2; done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || { cat "$work/openbox.log" >&2; fail "openbox did not start"; }
display=x11
# The desktop portal GNOME Web asks for its desktop file, as on a GNOME desktop.
export XDG_CURRENT_DESKTOP=GNOME
dbus-update-activation-environment DISPLAY XDG_CURRENT_DESKTOP XDG_RUNTIME_DIR HOME XDG_CONFIG_HOME 2>/dev/null || true
if grep -qx chromium <<<"$available"; then
  VINTARI_TEST_MARK=$marker chromium --no-first-run --no-default-browser-check "$site/user" >"$work/user.log" 2>&1 &
fi
run_case "Root own" "$site/" chromium own
run_case "Root again" "$site/" chromium own
run_case "Root isolated" "$site/" chromium isolated
run_case "Folder own" "$idn/app/" chromium own
run_case "Fox folder" "$idn/app/" firefox-esr isolated
run_case "Web page" "$site/app/page2.html?x=1&y=%20" org.gnome.Epiphany isolated
# The user's own browser window is no link's.
if grep -qx chromium <<<"$available"; then
  shown=$(x11_windows)
  grep -q "Own Browsing" <<<"$shown" || { echo "$shown" >&2; tail "$work/user.log" >&2; fail "the user's own browser window is gone"; }
  while read -r instance class title; do
    [[ "$title" == *"Own Browsing"* ]] || continue
    [ -z "$(owners "$instance" "$class")" ] || fail "the user's own browser window ($instance, $class) is a link's"
  done < <(x11_windows)
fi
stop_browsers
kill "$xvfb_pid" 2>/dev/null || true
unset DISPLAY

# Wayland: the same links' windows as the browsers make them there.
weston --backend=headless-backend.so --socket=vintari-test --idle-time=0 >"$work/weston.log" 2>&1 &
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/vintari-test" ] && break; sleep 0.2; done
[ -S "$XDG_RUNTIME_DIR/vintari-test" ] || { cat "$work/weston.log" >&2; fail "weston did not start"; }
export WAYLAND_DISPLAY=vintari-test XDG_SESSION_TYPE=wayland
display=wayland wayland_debug=1
run_case "Port own" "$site/app/?q=1" chromium own
run_case "Page isolated" "$idn/app/page2.html" chromium isolated
run_case "Fox root" "$site/" firefox-esr isolated
run_case "Web folder" "$site/app/" org.gnome.Epiphany isolated
stop_browsers

[ "$ran" -gt 0 ] || { echo "SKIP: no browser that opens its own windows is installed"; exit 77; }
echo "$ran passed, 0 failed"
