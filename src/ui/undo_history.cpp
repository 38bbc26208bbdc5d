/*
 * Each remember call moves its list in and clears the other, so after either call at most one of
 * the two is filled.
 */
#include "ui/undo_history.h"

namespace vintari {

QStringList UndoHistory::removedNames() const
{
    QStringList names;
    for (const LinkRemoval& removal : removals)
        names << removal.link.name;
    return names;
}

void UndoHistory::rememberDelete(QList<LinkRemoval> done)
{
    removals = std::move(done);
    importedIds.clear();
}

void UndoHistory::rememberImport(QStringList ids)
{
    importedIds = std::move(ids);
    removals.clear();
}

} // namespace vintari
