/*
 * Checks reading, planning and exporting of bookmarks against fixture files, a Firefox database
 * built on the spot and files written by the tests. Readers are compared by title, address and
 * folder path, in order; the plan tests feed such lists to planBookmarks and inspect what comes
 * out. The expected counts rest on the contents of the fixtures and of makePlaces, so a bookmark
 * added there can change several tests at once.
 */
#include "bookmarks/bookmark_file.h"
#include "bookmarks/bookmark_import.h"
#include "bookmarks/bookmark_roots.h"
#include "support/qt_print.h"
#include "support/temp_home.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace vintari;

namespace {

// A real profile stores its roots' internal titles ("menu", "toolbar"); every file shows them
// as the browser does.
const QString menu = QStringLiteral("书签菜单"), toolbar = QStringLiteral("书签工具栏"), other = QStringLiteral("其他书签");

QString fixture(const char* name) { return QStringLiteral(VINTARI_BOOKMARK_FIXTURES "/") + name; }

QList<Bookmark> read(const QString& path)
{
    auto result = readBookmarkFile(path);
    if (!result) {
        // Records the failure without ending the test, which goes on with an empty list.
        ADD_FAILURE() << describe(result.error()).toStdString();
        return {};
    }
    return *result;
}

// Folders run from the root down and begin with the root's displayed title, as in {toolbar, "Work
// & Code"}. Tags and icon data are checked apart.
struct Expected {
    QString title;
    QString url;
    QStringList folders;
};

void expectBookmarks(const QList<Bookmark>& got, const QList<Expected>& want)
{
    // The sizes must agree before the loop indexes both lists. ASSERT_EQ leaves this helper only;
    // the calling test runs on.
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].title, want[i].title) << i;
        EXPECT_EQ(got[i].url, want[i].url) << i;
        EXPECT_EQ(got[i].folders, want[i].folders) << i;
    }
}

// A profile's places.sqlite with the tables and roots the browser makes.
QString makePlaces()
{
    test::TempHome::reset();
    const QString path = test::TempHome::base() + "/places.sqlite";
    {
        // db and q live in this block because removeDatabase needs every object on the connection
        // gone.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make-places");
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        // Rows of type 2 are folders, parent links them into a tree, and rows of type 1 reach
        // their address through fk. In the toolbar, row 6 stands at position 1 and row 7 at
        // position 0, so id order and display order differ. Row 12 lies in "social" under the tags
        // folder: it tags address 1 and is no bookmark of its own.
        for (const char* sql : {
                 "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR)",
                 "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent INTEGER, "
                 "position INTEGER, title LONGVARCHAR, guid TEXT)",
                 "INSERT INTO moz_places VALUES (1, 'https://www.douban.com/', '豆瓣'), (2, 'https://example.org/', 'Example'), "
                 "(3, 'place:type=6', 'Tags'), (4, 'https://news.ycombinator.com/', 'HN')",
                 "INSERT INTO moz_bookmarks VALUES (1, 2, NULL, 0, 0, '', 'root________'), "
                 "(2, 2, NULL, 1, 0, 'menu', 'menu________'), (3, 2, NULL, 1, 1, 'toolbar', 'toolbar_____'), "
                 "(4, 2, NULL, 1, 2, 'tags', 'tags________'), (5, 2, NULL, 1, 3, 'unfiled', 'unfiled_____'), "
                 "(6, 1, 2, 3, 1, 'Example site', 'b1'), (7, 1, 1, 3, 0, '豆瓣', 'b2'), "
                 "(8, 2, NULL, 2, 0, 'Reading', 'f1'), (9, 1, 4, 8, 0, 'Hacker News', 'b3'), "
                 "(10, 1, 3, 2, 1, 'Tags query', 'b4'), "
                 "(11, 2, NULL, 4, 0, 'social', 't1'), (12, 1, 1, 11, 0, NULL, 't2')"})
            EXPECT_TRUE(q.exec(sql)) << sql;
        db.close();
    }
    QSqlDatabase::removeDatabase("make-places");
    return path;
}

TEST(BookmarkFile, FirefoxExportWithFoldersEntitiesTagsAndIcons)
{
    const QList<Bookmark> got = read(fixture("firefox.html"));
    // The reader returns place: and javascript: entries like the others; it is planBookmarks that
    // skips them.
    expectBookmarks(got, {{QStringLiteral("知乎"), "https://www.zhihu.com/", {toolbar}},
                          {"GitHub: Let's build from here", "https://github.com/", {toolbar, "Work & Code"}},
                          {"Most Visited", "place:sort=8&maxResults=10", {toolbar, "Work & Code"}},
                          {"A bookmarklet", "javascript:alert(document.title)", {menu}},
                          {QStringLiteral("哔哩哔哩 (゜-゜)つロ 干杯~"), "https://www.bilibili.com/", {menu}}});
    EXPECT_EQ(got[0].tags, (QStringList{"zh", QStringLiteral("问答")}));
    EXPECT_TRUE(got[0].iconData.startsWith("\x89PNG"));
}

TEST(BookmarkFile, ChromiumExportAndProfileJson)
{
    // The HTML export and the profile's JSON must name their roots alike, so that one folder
    // filter fits both.
    expectBookmarks(read(fixture("chromium.html")),
                    {{QStringLiteral("百度一下，你就知道"), "https://www.baidu.com/", {QStringLiteral("书签栏")}},
                     {QStringLiteral("腾讯新闻"), "https://news.qq.com/", {QStringLiteral("书签栏"), QStringLiteral("新闻")}},
                     {QStringLiteral("设置"), "chrome://settings/", {QStringLiteral("书签栏"), QStringLiteral("新闻")}},
                     {QStringLiteral("163 网易免费邮"), "https://mail.163.com/", {other}}});
    expectBookmarks(read(fixture("Bookmarks")),
                    {{QStringLiteral("淘宝网"), "https://www.taobao.com/", {QStringLiteral("书签栏")}},
                     {"Stack Overflow", "https://stackoverflow.com/", {QStringLiteral("书签栏"), "Dev"}},
                     {QStringLiteral("京东"), "https://www.jd.com/", {other}}});
}

TEST(BookmarkFile, FirefoxProfileDatabaseReadFromACopy)
{
    const QString path = makePlaces();
    const QList<Bookmark> got = read(path);
    // Order follows position at each level: menu before toolbar, and 豆瓣 before Example site
    // despite its higher id. The bookmark's own title is used, "Hacker News", not the page's "HN".
    expectBookmarks(got, {{"Hacker News", "https://news.ycombinator.com/", {menu, "Reading"}},
                          {"Tags query", "place:type=6", {menu}},
                          {QStringLiteral("豆瓣"), "https://www.douban.com/", {toolbar}},
                          {"Example site", "https://example.org/", {toolbar}}});
    EXPECT_EQ(got[2].tags, QStringList{"social"}) << "tags come from the tags folder";
    EXPECT_TRUE(QFile::exists(path));
    // SQLite puts its rollback journal beside the database under this name; reading must leave
    // none in the profile.
    EXPECT_FALSE(QFile::exists(path + "-journal"));
}

TEST(BookmarkFile, OtherFilesAreNotBookmarks)
{
    test::TempHome::reset();
    const struct {
        const char* name;
        // Binary cases pass their length. The 16 bytes of the SQLite header include its closing
        // NUL, where a constructor without a length would stop at 15.
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "just some notes\nwith https://example.com in them\n"},
        {"json_without_roots", R"({"version": 1})"},
        {"broken_json", R"({"roots": {"bookmark_bar": )"},
        {"png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, 'x')},
        {"html_page", "<html><body><p>hello</p></body></html>"},
        {"broken_sqlite", QByteArray("SQLite format 3\0", 16) + QByteArray(200, '\x01')},
    };
    for (const auto& c : cases) {
        const QString path = test::TempHome::base() + "/" + c.name;
        test::writeFile(path, c.bytes);
        const auto result = readBookmarkFile(path);
        // Fatal, because a result that holds bookmarks has no error for the next line to describe.
        ASSERT_FALSE(result) << c.name;
        EXPECT_FALSE(describe(result.error()).isEmpty());
    }
    EXPECT_FALSE(readBookmarkFile(test::TempHome::base() + "/missing"));
}

TEST(BookmarkPlan, WebAddressesOnlyFoldersAndDuplicates)
{
    const QList<Bookmark> bookmarks = read(fixture("firefox.html"));
    const QList<WebLink> library{{"1", "GitHub", "https://github.com", std::nullopt, std::nullopt}};
    // The fixture's five bookmarks and the first once more give six plans in the same order: a
    // skipped bookmark keeps its plan, which carries the reason.
    const QList<BookmarkPlan> plans = planBookmarks(bookmarks + QList<Bookmark>{bookmarks[0]}, library);
    ASSERT_EQ(plans.size(), 6);
    EXPECT_FALSE(plans[0].skip);
    EXPECT_EQ(plans[1].skip->kind, Failure::Kind::AddressTaken) << "the address differs only by its slash";
    EXPECT_TRUE(plans[2].skip) << "place: is not a web address";
    EXPECT_TRUE(plans[3].skip) << "javascript: is not a web address";
    EXPECT_FALSE(plans[4].skip);
    EXPECT_TRUE(plans[5].skip) << "the same bookmark twice is imported once";

    const QList<BookmarkPlan> work = planBookmarks(bookmarks, library, QStringLiteral("work & code"));
    // The folder holds GitHub and Most Visited. Both count, though the first is already in the
    // library and the second is no web address.
    ASSERT_EQ(work.size(), 2) << "a folder by name, case-blind, with its subfolders";
    // With an empty library GitHub can be imported, so its skip above came from the library entry.
    EXPECT_FALSE(planBookmarks(bookmarks, {}, QStringLiteral("work & code"))[0].skip);
    EXPECT_EQ(work[0].name, "GitHub: Let's build from here");
    // 知乎 directly on the toolbar and the two bookmarks in its subfolder.
    EXPECT_EQ(planBookmarks(bookmarks, library, QStringLiteral("Bookmarks Toolbar")).size(), 3);
}

// --folder takes a root's name in any of the three languages, its key or its GUID, the same
// for every file of a profile.
TEST(BookmarkPlan, RootsAreFoundByAnyOfTheirNames)
{
    const QList<Bookmark> html = read(fixture("firefox.html"));
    const QList<Bookmark> places = read(makePlaces());
    for (const char* name : {"书签工具栏", "Bookmarks Toolbar", "bookmarks toolbar", "ブックマークツールバー", "toolbar",
                             "toolbar_____"}) {
        EXPECT_EQ(planBookmarks(html, {}, QString::fromUtf8(name)).size(), 3) << name;
        // 豆瓣 and Example site; the tagging row for 豆瓣 adds nothing to the count.
        EXPECT_EQ(planBookmarks(places, {}, QString::fromUtf8(name)).size(), 2) << name;
    }
    for (const char* name : {"书签菜单", "Bookmarks Menu", "ブックマークメニュー", "menu"}) {
        EXPECT_EQ(planBookmarks(html, {}, QString::fromUtf8(name)).size(), 2) << name;
        // Hacker News, one level down in Reading, and Tags query.
        EXPECT_EQ(planBookmarks(places, {}, QString::fromUtf8(name)).size(), 2) << name;
    }
    // Seven bookmarks, three from the JSON and four from the HTML: the bar holds 2 + 3 = 5, the
    // other root 1 + 1 = 2.
    const QList<Bookmark> chromium = read(fixture("Bookmarks")) + read(fixture("chromium.html"));
    for (const char* name : {"书签栏", "Bookmarks bar", "ブックマーク バー", "bookmark_bar"})
        EXPECT_EQ(planBookmarks(chromium, {}, QString::fromUtf8(name)).size(), 5) << name;
    for (const char* name : {"其他书签", "Other bookmarks", "その他のブックマーク", "other"})
        EXPECT_EQ(planBookmarks(chromium, {}, QString::fromUtf8(name)).size(), 2) << name;
    EXPECT_TRUE(planBookmarks(chromium, {}, QStringLiteral("toolbar")).isEmpty()) << "Firefox's words name no Chromium root";
    // Firefox's Chinese version names its mobile root "移动设备上的书签".
    const Bookmark mobile{"Phone", "https://phone.test/", {rootFolderName("mobile")}, {}, {}, "mobile"};
    for (const char* name : {"移动设备上的书签", "Mobile Bookmarks", "モバイルのブックマーク", "mobile"})
        EXPECT_EQ(planBookmarks({mobile}, {}, QString::fromUtf8(name)).size(), 1) << name;
}

TEST(BookmarkExport, WritesAFileThatReadsBackTheSame)
{
    // The title holds characters that HTML gives a meaning, so the round trip tests escaping and
    // decoding together. The icon is no real image: its bytes only have to come back unchanged.
    const QByteArray file = netscapeBookmarkFile(
        {{QStringLiteral("知乎 <问答> & \"更多\""), "https://www.zhihu.com/?a=1&b=2", {"zh", "qa"}, "\x89PNG-bytes"},
         {"Plain", "https://plain.test/", {}, {}}},
        1700000000);
    EXPECT_TRUE(file.startsWith("<!DOCTYPE NETSCAPE-Bookmark-file-1>"));
    const auto back = parseNetscapeBookmarks(file);
    ASSERT_TRUE(back);
    const QList<Bookmark> got = *back;
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].title, QStringLiteral("知乎 <问答> & \"更多\""));
    EXPECT_EQ(got[0].url, "https://www.zhihu.com/?a=1&b=2");
    EXPECT_EQ(got[0].tags, (QStringList{"zh", "qa"}));
    EXPECT_EQ(got[0].iconData, "\x89PNG-bytes");
    // Absent tags must come back as an empty list, not as a list with one empty tag.
    EXPECT_TRUE(got[1].tags.isEmpty());
    EXPECT_TRUE(got[1].iconData.isEmpty());
}

} // namespace
