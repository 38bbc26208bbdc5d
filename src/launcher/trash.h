#pragma once

#include "context/context.h"

#include "failure/failure.h"

#include <QString>

namespace vintari {

// Moves a file or folder into the home Trash (<data home>/Trash) the freedesktop way:
// info/NAME.trashinfo first (O_EXCL), then files/NAME; a clash picks another name and nothing
// is ever overwritten. Gives the item's place in the Trash, or why it cannot go there (for
// example across file systems).
Result<QString> moveToTrash(const Context& context, const QString& path);

// Puts a trashed item back at `original` (which must be free) and drops its info file.
Result<> restoreFromTrash(const QString& trashed, const QString& original);

} // namespace vintari
