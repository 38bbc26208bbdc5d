#!/usr/bin/env bash
# Installs into a DESTDIR staging root as a package would, then uses the installed program:
# import a link, open its launcher from its desktop entry, start the window from Vintari's
# own desktop entry. Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
cleanup() { [ -n "${window_pid:-}" ] && kill "$window_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /opt/vintari >/dev/null
prefix="$work/root/opt/vintari"
[ -x "$prefix/bin/vintari" ] || fail "no bin/vintari"
for tool in osacompile applet iconutil codesign lsregister mdimport; do
  [ -x "$prefix/libexec/vintari/$tool" ] || fail "no libexec/vintari/$tool"
done
[ -f "$prefix/share/icons/hicolor/256x256/apps/vintari.png" ] || fail "no hicolor icon"
[ -f "$prefix/share/man/man1/vintari.1.gz" ] || fail "no manual page"
desktop-file-validate "$prefix/share/applications/vintari.desktop" || fail "own desktop entry rejected"
metainfo="$prefix/share/metainfo/invalid.quenmoor.Vintari.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >/dev/null || { appstreamcli validate --no-net "$metainfo"; fail "AppStream metainfo rejected"; }
grep -q "<launchable type=\"desktop-id\">vintari.desktop</launchable>" "$metainfo" || fail "the metainfo launches another entry"

"$prefix/bin/vintari" --version | grep -qx "vintari [0-9.]*" || fail "--version"
LANG=en_US.UTF-8 "$prefix/bin/vintari" --help | grep -q "^Usage: vintari" || fail "--help in English"

# A fake browser records what it is asked to open.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s/opened"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export QUENMOOR_HOME="$work/home" TMPDIR="$work" QT_QPA_PLATFORM=offscreen
export PATH="$work/bin:$prefix/bin:/usr/bin:/bin"

out=$("$prefix/bin/vintari" --import "Installed Site" "https://installed.test/a?b=1")
echo "$out" | grep -q "✓ Installed Site → $QUENMOOR_HOME/.local/share/vintari/launchers/Installed Site.app" || fail "import: $out"
entry=$(ls "$QUENMOOR_HOME"/.local/share/applications/local.quenmoor.*.desktop)
desktop-file-validate "$entry" || fail "launcher entry rejected"
gio launch "$entry"
for _ in $(seq 50); do [ -f "$work/opened" ] && break; sleep 0.1; done
[ "$(cat "$work/opened" 2>/dev/null)" = "https://installed.test/a?b=1" ] || fail "launcher opened '$(cat "$work/opened" 2>/dev/null)'"

# The window starts from the installed desktop entry's command, as a desktop runs it (in a fresh
# home, so the window's own store makes its folders), and is ended by the process id it got.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/vintari.desktop" | sed 's/ %[uUfF]//')
QUENMOOR_HOME="$work/window-home" $exec_line &
window_pid=$!
for _ in $(seq 100); do
  [ "$(readlink "/proc/$window_pid/exe")" = "$prefix/libexec/vintari/vintari-window" ] \
    && [ -d "$work/window-home/.local/share/vintari/icons" ] && break
  kill -0 "$window_pid" 2>/dev/null || fail "the window exited at once"
  sleep 0.1
done
[ "$(readlink "/proc/$window_pid/exe")" = "$prefix/libexec/vintari/vintari-window" ] || fail "vintari did not become the window's program"
[ -d "$work/window-home/.local/share/vintari/icons" ] || fail "the window's store did not start"
# One copy of the core in the process: no program or library of ours is mapped but the window's own.
ours=$(awk '$6 ~ /^\// {print $6}' "/proc/$window_pid/maps" | sort -u | grep "^$prefix/" | grep -v "^$prefix/share/" || true)
[ "$ours" = "$prefix/libexec/vintari/vintari-window" ] || fail "objects of ours in the window's process: $ours"
for program in "$prefix/bin/vintari" "$prefix/libexec/vintari/vintari-full" "$prefix/libexec/vintari/vintari-window"; do
  ! readelf -d "$program" | grep NEEDED | grep -qi vintari || fail "$program needs a library of ours"
done
# The light program loads Qt Core alone: the commands that draw or read databases are the full one's.
light=$(readelf -d "$prefix/bin/vintari" | grep NEEDED | grep -Eio 'libQt6[a-z]+|libsqlite3|libfontconfig|libX11|libGL[A-Z]*' | sort -u | tr '\n' ' ')
[ "$light" = "libQt6Core " ] || fail "the light program needs $light"

# Letters are drawn from the font file: an import whose site is out of reach gets a letter icon
# (a Han character, from the fallback font) without a GUI application or its platform plug-in.
loaded=$(QUENMOOR_HOME="$work/letters" LD_DEBUG=files "$prefix/bin/vintari" --import "招商银行" "http://127.0.0.1:9/" 2>&1 >/dev/null) \
  || fail "import with a letter icon: $(grep -v '^ *[0-9]*:' <<<"$loaded")"
ls "$work/letters/.local/share/vintari/icons/"*.png >/dev/null || fail "no letter icon"
! grep -q "libqoffscreen" <<<"$loaded" || fail "a letter icon started a GUI application"

# A pinyin dictionary of an older format is refused with the reason; names are read by ICU.
printf 'VPY1\0\0\0\0' > "$prefix/share/vintari/pinyin.dat"
err=$(QUENMOOR_HOME="$work/old-dictionary" "$prefix/bin/vintari" --import "银行" "https://bank.test/" 2>&1 >/dev/null) \
  || fail "import with an old dictionary: $err"
echo "$err" | grep -q "pinyin.dat" || fail "the old dictionary was not named: $err"
grep -q "Keywords=.*yinxing" "$work/old-dictionary/.local/share/applications/"*.desktop || fail "no pinyin from ICU"
echo "1 passed, 0 failed"
