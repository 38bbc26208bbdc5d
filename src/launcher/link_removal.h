#pragma once

#include "library/failure.h"
#include "library/library_change.h"
#include "library/web_link.h"

namespace vintari {

// Removes a link as the window's delete does: its launcher unregistered and moved to the Trash,
// its cached icon gone, its record out of the library (under the library lock), all while the
// launcher's name is held so no build of it runs meanwhile. The library afterwards, or why a
// step failed (a desktop entry that could not be removed fails it after the record went).
Result<LibraryChange> removeLink(const WebLink& link);

} // namespace vintari
