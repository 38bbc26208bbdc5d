#pragma once

#include "context/context.h"

#include "library/web_link.h"

#include <QList>
#include <QStringList>

namespace vintari {

// What a killed build can leave behind, taken away: launchers of ours in appsDir and cached
// icons that no link refers to, and build folders no running build holds. Anything younger
// than `minimumAgeSeconds` stays (a running build may be about to save it), and so does
// anything a backup or a damaged library kept aside still names: those links may come back.
// Launchers are unregistered and moved to the Trash, so they can still be recovered. Call it
// holding the library lock, with the library as read under it.
struct Sweep {
    QStringList taken;              // the paths taken away
    std::vector<Failure> failures;  // what could not be
};
Sweep sweepLeftovers(const Context& context, const QList<WebLink>& library, int minimumAgeSeconds = 60);

} // namespace vintari
