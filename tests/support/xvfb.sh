# Sourced by the tests that need an X server. start_xvfb LOG starts Xvfb on a display it picks
# itself and returns once that display takes connections (on a loaded machine that can take
# seconds, and tests side by side never share one); it exports DISPLAY and sets xvfb_pid. On a
# failure it shows the log, ends the server and returns 1.
start_xvfb() {
  local fd number
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1280x800x24 -nolisten tcp >"$1" 2>&1 &
  xvfb_pid=$!
  if ! read -r -t 60 -u "$fd" number; then
    exec {fd}<&-
    cat "$1" >&2
    kill "$xvfb_pid" 2>/dev/null || true
    return 1
  fi
  exec {fd}<&-
  export DISPLAY=":$number"
}
