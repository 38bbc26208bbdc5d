#pragma once

#include <QString>

namespace vintari {

// Moves a file or folder into the home Trash (<data home>/Trash) the freedesktop way:
// info/NAME.trashinfo first (O_EXCL), then files/NAME; a clash picks another name and nothing
// is ever overwritten. False when it cannot, for example across file systems.
bool moveToTrash(const QString& path);

} // namespace vintari
