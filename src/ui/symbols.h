#pragma once

#include <QIcon>
#include <QPalette>

namespace vintari {

// The window's symbols: line drawings shipped with the program, drawn in a colour of the
// palette they are shown on, so they keep their meaning under any icon theme and stay
// readable in light and dark palettes.
enum class Symbol { Plus, UpdateAvailable, Link, Open, Edit, Delete };

// `role` is the palette colour of the lines (disabled icons take the disabled group's).
QIcon symbolIcon(Symbol symbol, const QPalette& palette, QPalette::ColorRole role = QPalette::WindowText);

// Vintari's own icon, from the icon folder beside the program (build tree and installed
// alike), else from the icon theme.
QIcon programIcon();

} // namespace vintari
