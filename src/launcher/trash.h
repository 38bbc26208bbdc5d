#pragma once

#include <QString>

#include <optional>

namespace vintari {

// Moves a file or folder into the home Trash (<data home>/Trash) the freedesktop way:
// info/NAME.trashinfo first (O_EXCL), then files/NAME; a clash picks another name and nothing
// is ever overwritten. Gives the item's place in the Trash, or nothing when it cannot (for
// example across file systems).
std::optional<QString> moveToTrash(const QString& path);

// Puts a trashed item back at `original` (which must be free) and drops its info file.
bool restoreFromTrash(const QString& trashed, const QString& original);

} // namespace vintari
