#pragma once

#include <QIcon>

namespace vintari {

// The window's symbols: the desktop theme's icon where it has one, ours otherwise, so every
// button shows an icon on a machine without a theme.
enum class Symbol { Plus, UpdateAvailable, Link, Open, Edit, Delete };
QIcon symbolIcon(Symbol symbol);

} // namespace vintari
