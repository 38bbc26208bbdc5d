#pragma once

#include "bookmarks/bookmark.h"

#include <QList>
#include <QString>

#include <variant>

namespace vintari {

// Reads a browser's bookmarks from `path`, whichever of these it is: the bookmark file every
// browser exports (Netscape bookmark HTML), a Chromium-family profile's "Bookmarks" JSON, or
// a Firefox profile's places.sqlite (read from a copy, since the browser locks it). The
// bookmarks in file order, or why the file cannot be read as bookmarks.
std::variant<QList<Bookmark>, QString> readBookmarkFile(const QString& path);

// The parsers behind it, for data already in memory.
std::variant<QList<Bookmark>, QString> parseNetscapeBookmarks(const QByteArray& html);
std::variant<QList<Bookmark>, QString> parseChromiumBookmarks(const QByteArray& json);
std::variant<QList<Bookmark>, QString> readFirefoxPlaces(const QString& path);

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
// 32-pixel PNG. The number of links written, or why nothing was written.
struct ExportResult {
    int count = 0;
    QString error;
};
ExportResult exportLibrary(const QString& path);

} // namespace vintari
