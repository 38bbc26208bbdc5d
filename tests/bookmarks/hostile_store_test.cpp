// Browser stores written to hurt: folders nested past any browser's, parent cycles, duplicate
// ids, a transaction caught half way, and files that are no files.
#include "bookmarks/bookmark_file.h"
#include "bookmarks/browser_profiles.h"
#include "support/browser_files.h"
#include "support/temp_home.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vintari;

namespace {

// places.sqlite with the roots Firefox makes (1 root, 2 menu) and whatever rows a case adds.
// moz_bookmarks keeps no key, so a damaged store may repeat an id.
QString placesWith(const QStringList& rows)
{
    test::TempHome::reset();
    const QString path = test::TempHome::base() + "/profile/places.sqlite";
    QStringList statements{
        "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR)",
        "CREATE TABLE moz_bookmarks (id INTEGER, type INTEGER, fk INTEGER, parent INTEGER, position INTEGER, "
        "title LONGVARCHAR, guid TEXT)",
        "INSERT INTO moz_places VALUES (1, 'https://deep.test/', 'Deep')",
        "INSERT INTO moz_bookmarks VALUES (1, 2, NULL, 0, 0, '', 'root________'), (2, 2, NULL, 1, 0, 'menu', 'menu________')"};
    test::sql(path, statements + rows);
    return path;
}

// A chain of `depth` folders below the menu (ids 10, 11, …) with one bookmark at its bottom.
QString placesChain(int depth)
{
    return placesWith({QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 10 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
                                      "INSERT INTO moz_bookmarks SELECT n, 2, NULL, CASE n WHEN 10 THEN 2 ELSE n - 1 END, "
                                      "0, 'f' || n, 'g' || n FROM c")
                           .arg(10 + depth - 1),
                       QStringLiteral("INSERT INTO moz_bookmarks VALUES (1000000, 1, 1, %1, 0, 'Deep', 'b')").arg(10 + depth - 1)});
}

QByteArray chromiumChain(int depth)
{
    QByteArray json = R"({"roots": {"other": )";
    for (int i = 0; i < depth; ++i)
        json += R"({"type": "folder", "name": "f", "children": [)";
    json += R"({"type": "url", "name": "Deep", "url": "https://deep.test/"})";
    for (int i = 0; i < depth; ++i)
        json += "]}";
    return json + "}}";
}

QByteArray netscapeChain(int depth)
{
    QByteArray html = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n";
    for (int i = 0; i < depth; ++i)
        html += "<DT><H3>f</H3>\n<DL><p>\n";
    html += "<DT><A HREF=\"https://deep.test/\">Deep</A>\n";
    for (int i = 0; i < depth; ++i)
        html += "</DL><p>\n";
    return html + "</DL><p>\n";
}

} // namespace

// Every reader follows folders as deep as a browser makes them and refuses, with the file's
// name and the reason, what goes deeper; a chain of 30,000 folders neither overflows the stack
// nor copies its path 30,000 times.
TEST(HostileStore, FoldersPastTheDepthCapAreRefusedWithTheReason)
{
    const auto writeFile = [](const char* name, const QByteArray& bytes) {
        test::TempHome::reset();
        const QString path = test::TempHome::base() + '/' + name;
        test::writeFile(path, bytes);
        return path;
    };
    // Each makes a bookmark `levels` folders deep, its browser's top folder included.
    const struct {
        const char* what;
        std::function<QString(int)> make;
    } stores[] = {
        {"places.sqlite", [](int levels) { return placesChain(levels - 1); }},
        {"Chromium JSON", [&](int depth) { return writeFile("Bookmarks", chromiumChain(depth)); }},
        {"bookmark HTML", [&](int depth) { return writeFile("bookmarks.html", netscapeChain(depth)); }},
    };
    for (const auto& store : stores) {
        const QString fits = store.make(maxFolderDepth);
        const Result<QList<Bookmark>> read = readBookmarkFile(fits);
        ASSERT_TRUE(read) << store.what << ": " << describe(read.error()).toStdString();
        ASSERT_EQ(read->size(), 1) << store.what;
        EXPECT_EQ(read->first().folders.size(), maxFolderDepth) << store.what;

        for (const int depth : {maxFolderDepth + 1, 30000}) {
            const QString deep = store.make(depth);
            const Result<QList<Bookmark>> refused = readBookmarkFile(deep);
            ASSERT_FALSE(refused) << store.what << " " << depth;
            // Qt's JSON reader stops at its own nesting limit first: then it is no bookmark file.
            if (!isDamagedData(refused.error().kind) && refused.error().kind != Failure::Kind::NotBookmarks) {
                EXPECT_EQ(refused.error().kind, Failure::Kind::TooDeep) << store.what;
                EXPECT_TRUE(describe(refused.error()).contains(deep)) << describe(refused.error()).toStdString();
                EXPECT_TRUE(describe(refused.error()).contains(QString::number(maxFolderDepth)));
            }
        }
    }
}

// Rows whose parents make a circle, an id used twice and a folder that is its own parent: the
// walk enters each folder once and ends with what it found.
TEST(HostileStore, ParentCyclesAndDuplicateIdsEndTheWalk)
{
    const QString path = placesWith({
        "INSERT INTO moz_places VALUES (2, 'https://inside.test/', 'Inside')",
        "INSERT INTO moz_bookmarks VALUES (10, 2, NULL, 2, 0, 'A', 'a'), (11, 2, NULL, 10, 0, 'B', 'b'), "
        "(10, 2, NULL, 11, 0, 'A again', 'a2'), (12, 2, NULL, 12, 0, 'Self', 's'), (13, 2, NULL, 11, 1, 'Self', 's2'), "
        "(13, 2, NULL, 13, 0, 'Self', 's3'), (20, 1, 2, 11, 2, 'Inside', 'u')",
    });
    const Result<QList<Bookmark>> read = readBookmarkFile(path);
    ASSERT_TRUE(read) << describe(read.error()).toStdString();
    ASSERT_EQ(read->size(), 1);
    EXPECT_EQ(read->first().url, "https://inside.test/");
    EXPECT_EQ(read->first().folders, (QStringList{QStringLiteral("书签菜单"), "A", "B"}));
}

// A rollback-journal database caught inside a transaction: its file already holds pages of the
// transaction, its journal the pages they replaced. Only what was committed is read.
TEST(HostileStore, AnUncommittedTransactionIsNotImported)
{
    test::TempHome::reset();
    const QString folder = test::TempHome::base() + "/profile";
    test::places(folder);
    const QString path = folder + "/places.sqlite";
    const qint64 before = QFileInfo(path).size();
    {
        QSqlDatabase writer = QSqlDatabase::addDatabase("QSQLITE", "writer");
        writer.setDatabaseName(path);
        ASSERT_TRUE(writer.open());
        QSqlQuery q(writer);
        for (const char* statement :
             {"PRAGMA journal_mode = DELETE", "PRAGMA cache_size = 2", "BEGIN EXCLUSIVE",
              "INSERT INTO moz_places VALUES (100, 'https://uncommitted.test/', 'U')",
              "INSERT INTO moz_bookmarks VALUES (100, 1, 100, 2, 9, 'Uncommitted', 'u1')",
              "CREATE TABLE filler (x BLOB)",
              "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 5000) "
              "INSERT INTO filler SELECT randomblob(400) FROM c"})
            ASSERT_TRUE(q.exec(statement)) << statement;
        ASSERT_GT(QFileInfo(path).size(), before) << "the transaction's pages reached the file";
        ASSERT_GT(QFileInfo(path + "-journal").size(), 0);

        const Result<QList<Bookmark>> read = readBookmarkFile(path);
        ASSERT_TRUE(read) << describe(read.error()).toStdString();
        EXPECT_EQ(read->size(), 3);
        for (const Bookmark& b : *read)
            EXPECT_NE(b.url, "https://uncommitted.test/");
        q.exec("ROLLBACK");
        writer.close();
    }
    QSqlDatabase::removeDatabase("writer");
}

// A FIFO or a device where a browser keeps a file: refused at once with the reason, never
// waited on or read without end.
TEST(HostileStore, PipesAndDevicesInAProfileAreRefused)
{
    test::TempHome::reset();
    const QString folder = test::TempHome::base() + "/profile";
    test::places(folder);
    ASSERT_EQ(mkfifo(QFile::encodeName(folder + "/places.sqlite-wal").constData(), 0600), 0);
    const Result<QList<Bookmark>> read = readBookmarkFile(folder);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().kind, Failure::Kind::NotAFile);
    EXPECT_TRUE(describe(read.error()).contains("places.sqlite-wal")) << describe(read.error()).toStdString();

    const QString pipe = test::TempHome::base() + "/bookmarks.html";
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(readBookmarkFile(pipe).error().kind, Failure::Kind::NotAFile);

    // profiles.ini and Local State as a FIFO or an endless device: the browser is passed over.
    const QString home = test::TempHome::base() + "/home", config = home + "/.config";
    QDir().mkpath(home + "/.mozilla/firefox");
    QDir().mkpath(config + "/chromium/Default");
    test::chromiumProfile(config + "/chromium/Default", "https://site.test/");
    ASSERT_EQ(mkfifo(QFile::encodeName(home + "/.mozilla/firefox/profiles.ini").constData(), 0600), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(config + "/chromium/Local State").constData(), 0600), 0);
    QDir().mkpath(home + "/.librewolf");
    ASSERT_TRUE(QFile::link("/dev/zero", home + "/.librewolf/profiles.ini"));
    const QList<BrowserProfile> profiles = findBrowserProfiles(home, config);
    ASSERT_EQ(profiles.size(), 1) << "the Chromium profile is still found by its folder";
    EXPECT_EQ(profiles[0].browser, "Chromium");
}
