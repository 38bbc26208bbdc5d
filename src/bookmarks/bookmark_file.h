#pragma once

#include "bookmarks/bookmark.h"
#include "library/failure.h"

#include <QList>
#include <QString>


namespace vintari {

// Reads a browser's bookmarks from `path`, whichever of these it is: the bookmark file every
// browser exports (Netscape bookmark HTML), a Chromium-family profile's "Bookmarks" JSON, or
// a Firefox profile's places.sqlite (read from a copy, since the browser locks it). The
// bookmarks in file order, or why the file cannot be read as bookmarks.
Result<QList<Bookmark>> readBookmarkFile(const QString& path);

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
Result<int> exportLibrary(const QString& path);

} // namespace vintari
