#pragma once

#include "library/paths.h"

#include "bookmarks/bookmark.h"
#include "failure/failure.h"

#include <QList>
#include <QString>

#include <optional>


namespace vintari {

// Reads a browser's bookmarks from `path`, whichever of these it is: the bookmark file every
// browser exports (Netscape bookmark HTML), a Chromium-family profile's "Bookmarks" JSON, or
// a Firefox profile's places.sqlite (read from a copy, since the browser locks it), or a
// profile folder holding one of the last two. The icons the browser stored beside them come
// with the bookmarks (bookmarks/browser_icons). The bookmarks in file order, or why the file
// cannot be read as bookmarks.
Result<QList<Bookmark>> readBookmarkFile(const QString& path);

// The bookmark file of a profile folder: places.sqlite or Bookmarks.
std::optional<QString> bookmarkFileIn(const QString& folder);

// The parsers behind it, for data already in memory.
Result<QList<Bookmark>> parseNetscapeBookmarks(const QByteArray& html);
Result<QList<Bookmark>> parseChromiumBookmarks(const QByteArray& json);
Result<QList<Bookmark>> readFirefoxPlaces(const QString& path);

// The bookmark file browsers import: names, addresses, keywords as TAGS and each icon as a
// small embedded PNG (given by `icons`, the same length as `links`, empty for none).
struct ExportedLink {
    QString name;
    QString url;
    QStringList keywords;
    QByteArray iconPng;
};
QByteArray netscapeBookmarkFile(const QList<ExportedLink>& links, qint64 addDate);

// Writes the library as such a file at `path` (atomically), with each link's cached icon as a
// 32-pixel PNG, every write checked. The number of links written, or why nothing was written
// (a file that was there stays as it was).
Result<int> exportLibrary(const Paths& paths, const QString& path);

} // namespace vintari
