#pragma once

#include "context/context.h"
#include "failure/failure.h"
#include "library/web_link.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace vintari {

// Links whose launcher shows a letter icon only because their site could not be reached when it
// was built (offline, a server down): their ids, in <support>/stand-in-icons.json. A letter icon
// the user chose, or a site that answered without an icon, is never listed.
QStringList standInIcons(const Paths& paths);
// Adds or takes away one link, under the library lock (several programs may build at once).
Result<> markStandInIcon(const Paths& paths, const QString& id, bool standIn);
// The same for a caller that holds the library lock already.
Result<> markStandInIconUnderLock(const Paths& paths, const QString& id, bool standIn);

} // namespace vintari
