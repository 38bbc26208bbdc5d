#pragma once

#include "bookmarks/bookmark.h"

#include <QList>
#include <QString>

namespace vintari {

// The icons a browser already keeps for its bookmarks: Firefox's favicons.sqlite beside
// places.sqlite (the page's largest icon, else its site's root icon), the Chromium family's
// Favicons beside Bookmarks (the page's largest bitmap). Each bookmark without an icon of its
// own gets the largest one stored for its address; a database that is missing, locked or of
// another schema adds nothing. Read from copies, like places.sqlite.
void addFirefoxIcons(QList<Bookmark>& bookmarks, const QString& faviconsPath);
void addChromiumIcons(QList<Bookmark>& bookmarks, const QString& faviconsPath);

} // namespace vintari
