#pragma once

#include "library/web_link.h"

#include <QList>
#include <QStringList>

namespace vintari {

// Launchers of ours in appsDir that no link refers to (left by a build that was killed before
// its save), skipping any younger than `minimumAgeSeconds`: a running build may be about to
// save it. Each is unregistered and moved to the Trash, so it can still be recovered. Call it
// holding the library lock, with the library as read under it. Gives the paths taken away.
QStringList sweepOrphanLaunchers(const QList<WebLink>& library, int minimumAgeSeconds = 60);

} // namespace vintari
