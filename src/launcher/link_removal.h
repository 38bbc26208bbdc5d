#pragma once

#include "context/context.h"

#include "launcher/launcher_removal.h"
#include "failure/failure.h"
#include "library/library_change.h"
#include "library/web_link.h"

#include <QByteArray>

#include <optional>

namespace vintari {

// What a removal took away, enough to put it back: the record and its place, the launcher in
// the Trash, the cached icon's bytes.
struct LinkRemoval {
    LibraryChange change;                   // the library afterwards
    WebLink link;
    qsizetype index = -1;                   // its place in the library before
    std::optional<RemovedLauncher> launcher;
    QByteArray icon;                        // the cached icon file, empty when there was none
    QList<std::pair<QString, QString>> profiles = {}; // its own window profiles: where they were, where in the Trash
    // What could not go to the Trash: a launcher deleted instead, a profile left where it was.
    std::vector<Failure> notTrashed = {};
};

// Removes a link as the window's delete does: its launcher and its own window profile moved to
// the Trash (the launcher unregistered), its cached icon gone, its record out of the library (under the library lock), all while the
// launcher's name is held so no build of it runs meanwhile. What was removed, or why a step
// failed (a desktop entry that could not be removed fails it after the record went).
Result<LinkRemoval> removeLink(const Context& context, const WebLink& link);

// Undoes a removal: the launcher and profile back from the Trash, the launcher registered again, the icon written
// back, the record at its old place (or the end of a shorter library). Fails, leaving the
// library as it is, when another link took the name or the address meanwhile, or the launcher
// can no longer come back (the Trash was emptied).
Result<LibraryChange> undoRemoval(const Context& context, const LinkRemoval& removal);

} // namespace vintari
