#pragma once

#include "launcher/link_removal.h"
#include "library/library_change.h"

#include <QString>
#include <QTextStream>

namespace vintari {

// Tells the user that an undecodable library was moved out of the way, naming the kept copy
// and the backup that took its place. Says nothing when nothing happened.
void reportRecovery(const LibraryRecovery& recovery, QTextStream& err);
// What a removal could not put in the Trash, as warnings after its ✓ line.
void reportNotTrashed(const LinkRemoval& removal, QTextStream& err);

// A failed command's result line "✗ <failure>" on standard output, the same on standard
// error for scripts that keep only that (unless both are one terminal, where a person would
// read it twice); the status to return, 1.
int reportFailure(const QString& failure, QTextStream& out, QTextStream& err);
// Whether both streams write to one terminal (then a failure is shown once, on `out`).
bool sameTerminal(const QTextStream& out, const QTextStream& err);

} // namespace vintari
