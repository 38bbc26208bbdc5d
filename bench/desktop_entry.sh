#!/bin/sh
# The desktop entry the comparison scripts write: what a launcher needs at the least.
#   desktop_entry.sh DIR ICON
cat >"$1/applications/site.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=招商银行
Keywords=zsyh;zhaoshangyinhang;
Exec=xdg-open https://www.cmbchina.com/
Icon=$2
DESKTOP
