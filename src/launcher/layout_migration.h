#pragma once

#include "context/context.h"

#include "failure/failure.h"

#include <QList>

namespace vintari {

// What moving an earlier version's files did. `moved` is false when there was nothing to move.
struct LayoutMigration {
    bool moved = false;
    QList<Failure> failures; // each names what stayed behind or could not be registered again
    bool ok() const { return failures.isEmpty(); }
};

// Earlier versions kept the library below ~/Library/Application Support/Vintari and the
// launchers in ~/Applications/Vintari. When that library exists and the current one does not,
// moves the library, its icons and the launchers to their places below the data home and
// registers every launcher again, so its desktop entry runs the moved bundle. Holds the library
// lock throughout. Nothing is ever deleted: whatever cannot be moved stays where it was and is
// named in `failures`. The library file moves last, so an interrupted move simply resumes at
// the next start, and a finished one never runs again.
LayoutMigration migrateLegacyLayout(const Context& context);

} // namespace vintari
