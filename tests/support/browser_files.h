/*
 * Writes small browser profiles with fixed content into a folder the test chooses. The SQLite
 * files go through one helper, which runs a list of statements and feeds image blobs to their
 * placeholders; the Chromium bookmarks are plain JSON. The Firefox bookmarks and icons belong
 * together through their page addresses, so an address changed in one must be changed in the
 * other. Each database must be new, since creating a table that already exists fails.
 */
#pragma once

// Browser profiles as the browsers write them, for tests: places.sqlite and favicons.sqlite
// (Firefox), Bookmarks and Favicons (the Chromium family).
#include "../icons/image_fixtures.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace vintari::test {

// Runs the statements in order, and each '?' takes the next blob, counting on from one statement
// to the next. The ASSERT macros need a void function and leave only this one, so a caller carries
// on after a failure.
inline void sql(const QString& path, const QList<QString>& statements, const QList<QByteArray>& blobs = {})
{
    // SQLite creates the database file but not the folder around it.
    QDir().mkpath(QFileInfo(path).path());
    {
        // The inner block destroys the query and the database handle before removeDatabase below;
        // Qt warns that the connection is still in use if either is alive by then.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make-db");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        qsizetype blob = 0;
        for (const QString& statement : statements) {
            ASSERT_TRUE(q.prepare(statement)) << statement.toStdString();
            // Counts every question mark in the text, even one inside a quoted value, so an
            // address with a query can't be written into a statement. Blobs beyond the end of the
            // list are bound as empty arrays.
            for (int i = 0; i < statement.count('?'); ++i)
                q.addBindValue(blobs.value(blob++));
            ASSERT_TRUE(q.exec()) << statement.toStdString() << q.lastError().text().toStdString();
        }
        db.close();
    }
    // Frees the fixed connection name for the next call.
    QSqlDatabase::removeDatabase("make-db");
}

inline void places(const QString& folder)
{
    // In moz_bookmarks, type 2 is a folder and type 1 a bookmark whose fk is the id of its
    // moz_places row. Row (4, 1, 1, 3, 0, …) is thus place 1, douban, as the first entry of folder
    // 3, the toolbar; Plain sits in the menu.
    sql(folder + "/places.sqlite",
        {"CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR)",
         "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent INTEGER, "
         "position INTEGER, title LONGVARCHAR, guid TEXT)",
         "INSERT INTO moz_places VALUES (1, 'https://www.douban.com/', '豆瓣'), (2, 'https://example.org/a', 'Example'), "
         "(3, 'https://plain.test/', 'Plain')",
         "INSERT INTO moz_bookmarks VALUES (1, 2, NULL, 0, 0, '', 'root________'), "
         "(2, 2, NULL, 1, 0, 'menu', 'menu________'), (3, 2, NULL, 1, 1, 'toolbar', 'toolbar_____'), "
         "(4, 1, 1, 3, 0, '豆瓣', 'b1'), (5, 1, 2, 3, 1, 'Example', 'b2'), (6, 1, 3, 2, 0, 'Plain', 'b3')"});
}

// Firefox's favicons.sqlite: douban has a 16 and a 192 pixel icon for its page; example.org
// only its site's root icon.
inline void firefoxIcons(const QString& folder)
{
    // The images follow the order of the placeholders: red 16, green 192, blue 32. The hash
    // columns all hold 0, so rows can be told apart by address but not by hash.
    sql(folder + "/favicons.sqlite",
        {"CREATE TABLE moz_icons (id INTEGER PRIMARY KEY, icon_url TEXT NOT NULL, fixed_icon_url_hash INTEGER NOT NULL, "
         "width INTEGER NOT NULL DEFAULT 0, root INTEGER NOT NULL DEFAULT 0, color INTEGER, expire_ms INTEGER NOT NULL "
         "DEFAULT 0, data BLOB)",
         "CREATE TABLE moz_pages_w_icons (id INTEGER PRIMARY KEY, page_url TEXT NOT NULL, page_url_hash INTEGER NOT NULL)",
         "CREATE TABLE moz_icons_to_pages (page_id INTEGER NOT NULL, icon_id INTEGER NOT NULL, expire_ms INTEGER NOT NULL "
         "DEFAULT 0, PRIMARY KEY (page_id, icon_id)) WITHOUT ROWID",
         "INSERT INTO moz_icons VALUES (1, 'https://www.douban.com/favicon.ico', 0, 16, 0, NULL, 0, ?), "
         "(2, 'https://img.douban.com/touch.png', 0, 192, 0, NULL, 0, ?), "
         "(3, 'https://example.org/favicon.ico', 0, 32, 1, NULL, 0, ?)",
         "INSERT INTO moz_pages_w_icons VALUES (1, 'https://www.douban.com/', 0)",
         "INSERT INTO moz_icons_to_pages VALUES (1, 1, 0), (1, 2, 0)"},
        {pngOf(16, 16, Qt::red), pngOf(192, 192, Qt::green), pngOf(32, 32, Qt::blue)});
}

inline void chromiumProfile(const QString& folder, const QByteArray& url)
{
    // The address is put between the quotes unescaped, so it must not contain a quote or a
    // backslash.
    writeFile(folder + "/Bookmarks", R"({"roots": {"bookmark_bar": {"type": "folder", "name": "Bookmarks bar",
        "children": [{"type": "url", "name": "Site", "url": ")" + url + R"("}]}, "other": {"type": "folder",
        "name": "Other bookmarks", "children": []}}, "version": 1})");
}

// A Chromium profile's Favicons: `bitmaps` are (width, PNG) pairs of one icon for `page`.
inline void chromiumIcons(const QString& folder, const QString& page, const QList<std::pair<int, QByteArray>>& bitmaps)
{
    QList<QString> statements{
        "CREATE TABLE favicons (id INTEGER PRIMARY KEY, url LONGVARCHAR NOT NULL, icon_type INTEGER DEFAULT 1)",
        "CREATE TABLE favicon_bitmaps (id INTEGER PRIMARY KEY, icon_id INTEGER NOT NULL, last_updated INTEGER DEFAULT 0, "
        "image_data BLOB, width INTEGER DEFAULT 0, height INTEGER DEFAULT 0, last_requested INTEGER DEFAULT 0)",
        "CREATE TABLE icon_mapping (id INTEGER PRIMARY KEY, page_url LONGVARCHAR NOT NULL, icon_id INTEGER)",
        "INSERT INTO favicons VALUES (1, '" + page + "favicon.ico', 1)",
        "INSERT INTO icon_mapping VALUES (1, '" + page + "', 1)"};
    QList<QByteArray> blobs;
    // Each round adds one statement with one placeholder and one blob, which keeps the two lists
    // in step. The width serves as the height too.
    for (const auto& [width, png] : bitmaps) {
        statements << QStringLiteral("INSERT INTO favicon_bitmaps (icon_id, image_data, width, height) VALUES (1, ?, %1, %1)").arg(width);
        blobs << png;
    }
    sql(folder + "/Favicons", statements, blobs);
}

} // namespace vintari::test
