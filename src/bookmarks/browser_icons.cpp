#include "bookmarks/browser_icons.h"

#include "bookmarks/database_copy.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>

namespace vintari {
namespace {

struct Stored {
    qint64 id = -1;
    int width = 0;
};

using BestIcons = QHash<QString, Stored>; // address → its largest stored icon

void keepLarger(BestIcons& best, const QString& key, Stored icon)
{
    Stored& current = best[key];
    if (current.id < 0 || icon.width > current.width)
        current = icon;
}

QSet<QString> addressesOf(const QList<Bookmark>& bookmarks)
{
    QSet<QString> addresses;
    for (const Bookmark& b : bookmarks)
        if (b.iconData.isEmpty())
            addresses.insert(b.url);
    return addresses;
}

QString originOf(const QString& url)
{
    const QUrl u(url);
    return u.scheme() + QStringLiteral("://") + u.authority();
}

// The bytes of the chosen icons, by one look-up each of the table's primary key.
QHash<qint64, QByteArray> iconBytes(const QSqlDatabase& db, const QString& select, const QSet<qint64>& ids)
{
    QHash<qint64, QByteArray> bytes;
    QSqlQuery q(db);
    if (!q.prepare(select))
        return bytes;
    for (const qint64 id : ids) {
        q.bindValue(0, id);
        if (q.exec() && q.next())
            bytes.insert(id, q.value(0).toByteArray());
    }
    return bytes;
}

void fill(QList<Bookmark>& bookmarks, const std::function<Stored(const QString&)>& chosen, const QSqlDatabase& db,
          const QString& select)
{
    QSet<qint64> ids;
    for (const Bookmark& b : bookmarks)
        if (b.iconData.isEmpty())
            if (const Stored s = chosen(b.url); s.id >= 0)
                ids.insert(s.id);
    const QHash<qint64, QByteArray> bytes = iconBytes(db, select, ids);
    for (Bookmark& b : bookmarks)
        if (b.iconData.isEmpty())
            b.iconData = bytes.value(chosen(b.url).id);
}

// Each row of `select` is (address, icon id, width); the largest icon per address, keyed by
// `keyOf` of the address and kept only where `wanted` says so. Invalid, with SQLite's words,
// when the query fails (a database of another schema).
Result<BestIcons> largestIcons(const QSqlDatabase& db, const QString& select,
                                      const std::function<QString(const QString&)>& keyOf,
                                      const std::function<bool(const QString&)>& wanted)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(select))
        return failed(Failure{Failure::Kind::Quoted, 0, db.databaseName(), q.lastError().text()});
    BestIcons best;
    while (q.next())
        if (const QString key = keyOf(q.value(0).toString()); wanted(key))
            keepLarger(best, key, {q.value(1).toLongLong(), q.value(2).toInt()});
    return best;
}

QString itself(const QString& address) { return address; }

Result<> readFirefoxIcons(QList<Bookmark>& bookmarks, const QSqlDatabase& db)
{
    const QSet<QString> wanted = addressesOf(bookmarks);
    // An SVG's width is stored as 65535, so it wins, as it should.
    const Result<BestIcons> pages = largestIcons(
        db,
        QStringLiteral("SELECT p.page_url, i.id, i.width FROM moz_pages_w_icons p "
                       "JOIN moz_icons_to_pages ip ON ip.page_id = p.id JOIN moz_icons i ON i.id = ip.icon_id"),
        itself, [&](const QString& page) { return wanted.contains(page); });
    if (!pages)
        return failed(pages.error());
    // A site's /favicon.ico is stored once for its whole site, linked to no page. Schemas before
    // the root column have none: page icons alone then.
    const BestIcons roots = largestIcons(db, QStringLiteral("SELECT icon_url, id, width FROM moz_icons WHERE root = 1"),
                                         originOf, [](const QString&) { return true; })
                                .value_or(BestIcons{});
    const auto chosen = [&](const QString& url) {
        const Stored s = pages->value(url);
        return s.id >= 0 ? s : roots.value(originOf(url));
    };
    fill(bookmarks, chosen, db, QStringLiteral("SELECT data FROM moz_icons WHERE id = ?"));
    return {};
}

Result<> readChromiumIcons(QList<Bookmark>& bookmarks, const QSqlDatabase& db)
{
    const QSet<QString> wanted = addressesOf(bookmarks);
    const Result<BestIcons> pages = largestIcons(
        db,
        QStringLiteral("SELECT m.page_url, b.id, b.width FROM icon_mapping m JOIN favicon_bitmaps b ON b.icon_id = m.icon_id"),
        itself, [&](const QString& page) { return wanted.contains(page); });
    if (!pages)
        return failed(pages.error());
    fill(bookmarks, [&](const QString& url) { return pages->value(url); }, db,
         QStringLiteral("SELECT image_data FROM favicon_bitmaps WHERE id = ?"));
    return {};
}

void addStoredIcons(QList<Bookmark>& bookmarks, const QString& path,
                    Result<> (*read)(QList<Bookmark>&, const QSqlDatabase&))
{
    if (!QFileInfo(path).isFile() || addressesOf(bookmarks).isEmpty())
        return;
    // Icons only improve an import: a database that cannot be read leaves it as it was, said in
    // the log.
    const Result<> iconsRead =
        withDatabaseCopy(path, [&](const QSqlDatabase& db) { return read(bookmarks, db); }, Failure{Failure::Kind::Unreadable, 0, path});
    if (!iconsRead)
        qWarning().noquote() << describe(iconsRead.error());
}

} // namespace

void addFirefoxIcons(QList<Bookmark>& bookmarks, const QString& faviconsPath)
{
    addStoredIcons(bookmarks, faviconsPath, readFirefoxIcons);
}

void addChromiumIcons(QList<Bookmark>& bookmarks, const QString& faviconsPath)
{
    addStoredIcons(bookmarks, faviconsPath, readChromiumIcons);
}

} // namespace vintari
