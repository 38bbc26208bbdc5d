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

// What became of one listed link: its site's icon now in its launcher, or why not yet.
struct IconRefresh {
    QString name;
    Result<> outcome;      // a failure: the site still does not answer, or the build failed
    bool replaced = false; // the launcher has its site's icon now
};

// For every listed link of `links`: fetches its site and, when the site gives an icon, builds
// the launcher again with it and takes the link off the list. A site that still does not answer
// keeps its letters and its place on the list. Blocking; drawing needs the GUI application.
QList<IconRefresh> refreshStandInIcons(const Context& context, const QList<WebLink>& links);

} // namespace vintari
