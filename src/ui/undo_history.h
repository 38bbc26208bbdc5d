#pragma once

#include "launcher/link_removal.h"

#include <QList>
#include <QStringList>

namespace vintari {

// What the window can undo: the last delete (its removals, in the order they happened) or the
// last bookmark import (the ids it added); a new one of either replaces both.
struct UndoHistory {
    QList<LinkRemoval> removals;
    QStringList importedIds;

    // The names of the links the last delete removed.
    QStringList removedNames() const;
    void rememberDelete(QList<LinkRemoval> done);
    void rememberImport(QStringList ids);
};

} // namespace vintari
