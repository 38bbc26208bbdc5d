#pragma once

#include "failure/failure.h"
#include "library/paths.h"
#include "library/web_link.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

namespace vintari {

// Decodes a library document: all or nothing; an Invalid failure says where it went wrong.
// The shape this program writes is read directly (library/link_reader), anything else as a
// JSON document.
Result<QList<WebLink>> decodeLinks(const QByteArray& bytes);
// The general route alone, for any JSON text.
Result<QList<WebLink>> decodeLinksAsDocument(const QByteArray& bytes);
// Pretty UTF-8 JSON, "/" unescaped, absent optionals left out.
QByteArray encodeLinks(const QList<WebLink>& links);

// A library file larger than this is damaged: no one keeps a million links by hand.
inline constexpr qint64 libraryFileLimit = 64LL * 1024 * 1024;

// The whole library file: a missing file is an empty library, one that cannot be read or
// decoded a failure.
Result<QList<WebLink>> readLinks(const Paths& paths);
// The library to show or plan against without changing anything: the file, or, when it is
// damaged, the newest good backup (the next change restores it), or an empty library.
QList<WebLink> loadLinks(const Paths& paths);

// A library kept in the backups folder: every write keeps the day's last good library there,
// and the newest few days are kept.
struct LibraryBackup {
    QString path;
    QList<WebLink> links;
};
inline constexpr int libraryBackupsKept = 5;
std::optional<LibraryBackup> newestBackup(const Paths& paths);
// The backups and the damaged libraries kept aside, newest first: what a cleanup must not
// take away from.
QStringList keptLibraryFiles(const Paths& paths);

// Moves an undecodable library out of the way as "links.json.unreadable-<local time>": its
// new path, or empty when the file decodes or is absent; a failure when it cannot be moved
// (then nothing may replace it).
Result<QString> keepUnreadableFileAside(const QString& path);
// Writes the library bytes atomically (every write, the sync and the rename checked) and keeps
// the result as the day's backup.
Result<std::vector<Failure>> writeLibraryFile(const Paths& paths, const QByteArray& bytes);

} // namespace vintari
