#pragma once

#include "launcher/stand_in_icons.h"

namespace vintari {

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
