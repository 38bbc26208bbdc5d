/*
 * Imports, exports and undoes bookmarks through the command line, then checks the exit status, the
 * printed lines and the library on disk. SetUp() empties the temporary home and starts a local
 * server whose numbered sites share one small icon; a test then writes a bookmark file or a
 * browser profile, runs commands on it and reads the links back with loadLinks(). Later runs in a
 * test build on what earlier ones saved, so the order of the calls matters: what counts as a
 * duplicate, or can be undone, depends on it.
 */
#include "../icons/image_fixtures.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "support/browser_files.h"
#include "support/http_server.h"
#include "support/run_vintari.h"
#include "support/temp_home.h"

#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace vintari;
using test::HttpServer;

namespace {

// A run's output as its lines.
struct Lines {
    // The tests expect 0 for success, also when everything was skipped, 1 for a failed run and 2
    // for a missing argument.
    int status;
    QStringList lines;
    QString err;
};

// Blank lines are dropped, so the indexes and line counts in the tests cover only lines with text.
Lines vintari(const QStringList& args)
{
    const test::Ran ran = test::runVintari(args);
    return {ran.status, ran.out.split('\n', Qt::SkipEmptyParts), ran.err};
}

class BookmarksCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::TempHome::reset();
        // The href is relative and the page's address ends in a slash, so for /site1/ the icon is
        // fetched from /site1/icon.png, which the second handler answers.
        server.http().Get(R"(/site\d+/)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<link rel=icon href=icon.png>", "text/html");
        });
        server.http().Get(R"(/site\d+/icon.png)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(test::pngOf(16, 16, QColor(30, 160, 90)).toStdString(), "image/png");
        });
        // Started after both handlers are in place, so no request can arrive before there is an
        // answer for it.
        server.start();
    }

    QString file(const QString& name, const QByteArray& text)
    {
        const QString path = test::TempHome::base() + "/" + name;
        test::writeFile(path, text);
        return path;
    }

    // Given as bytes because the bookmark files are put together from byte strings; command
    // arguments convert it back with fromUtf8().
    QByteArray site(int n) { return server.url(QStringLiteral("/site%1/").arg(n)).toUtf8(); }

    HttpServer server;
};

TEST_F(BookmarksCommand, ImportsInFileOrderSkipsWhatIsThereAndSummarises)
{
    // This link is there before the import and causes two of the skips below: one bookmark repeats
    // its address, another its name.
    vintari({"--import", "Already", QString::fromUtf8(site(9))});
    const QByteArray icon = test::pngOf(128, 128, QColor(200, 30, 30)).toBase64();
    // Six bookmarks: 工作台, Deep one and Four are new; the mailto address, the address of site 9 and
    // the name Already are to be skipped.
    const QString path = file("bookmarks.html", "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n"
        "<DT><H3>Work</H3>\n<DL><p>\n"
        "  <DT><A HREF=\"" + site(1) + "\" ICON=\"data:image/png;base64," + icon + "\" TAGS=\"w1\">工作台</A>\n"
        "  <DT><H3>Deep</H3>\n  <DL><p>\n    <DT><A HREF=\"" + site(2) + "\">Deep one</A>\n  </DL><p>\n"
        "</DL><p>\n"
        "<DT><A HREF=\"mailto:someone@example.com\">Mail</A>\n"
        "<DT><A HREF=\"" + site(9) + "\">Same address</A>\n"
        "<DT><A HREF=\"" + site(3) + "\">Already</A>\n"
        "<DT><A HREF=\"" + site(4) + "\">Four</A>\n"
        "</DL>\n");

    // The keyword given with -k joins the bookmark's own TAGS, after them: w1 from the file, then
    // bm.
    const Lines r = vintari({"--import-bookmarks", path, "-k", "bm"});
    EXPECT_EQ(r.status, 0);
    // One line for each of the six bookmarks, in file order, and the summary.
    ASSERT_EQ(r.lines.size(), 7) << r.lines.join('\n').toStdString();
    EXPECT_TRUE(r.lines[0].startsWith(QStringLiteral("✓ 工作台 → ")));
    EXPECT_TRUE(r.lines[1].startsWith(QStringLiteral("✓ Deep one → ")));
    EXPECT_TRUE(r.lines[2].startsWith(QStringLiteral("- Mail: 跳过")));
    EXPECT_TRUE(r.lines[3].startsWith(QStringLiteral("- Same address: 跳过")));
    EXPECT_TRUE(r.lines[4].startsWith(QStringLiteral("- Already: 跳过")));
    EXPECT_TRUE(r.lines[5].startsWith(QStringLiteral("✓ Four → ")));
    EXPECT_EQ(r.lines[6], QStringLiteral("添加 3，跳过 3，失败 0"));

    const QList<WebLink> links = loadLinks(test::paths());
    // The link that was there plus the three added; it keeps index 0, so the first import is at
    // index 1.
    ASSERT_EQ(links.size(), 4);
    EXPECT_EQ(links[1].name, QStringLiteral("工作台"));
    EXPECT_EQ(links[1].keywords, (QStringList{"w1", "bm"}));
    const QImage cached(test::paths().iconPNG(links[1].id));
    EXPECT_EQ(cached.pixelColor(512, 512), QColor(200, 30, 30)) << "the embedded 128-px icon beats the 16-px favicon";
    EXPECT_TRUE(QDir(test::paths().appsDir + "/Four.app").exists());

    // --folder takes one folder with its subfolders; what is there now is skipped.
    const Lines again = vintari({"--import-bookmarks", path, "--folder", "work"});
    // The filter says work while the file says Work, so case does not matter. It takes 工作台 and,
    // from the subfolder, Deep one: two skips and the summary make three lines.
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.lines.size(), 3);
    EXPECT_EQ(again.lines.last(), QStringLiteral("添加 0，跳过 2，失败 0"));
}

// --undo-import takes away exactly what the last import added: not what was there before it,
// not what an import that added nothing skipped.
TEST_F(BookmarksCommand, UndoImportRemovesWhatTheLastImportAddedAndNothingElse)
{
    EXPECT_EQ(vintari({"--undo-import"}).status, 1) << "nothing to undo yet";
    vintari({"--import", "Before", QString::fromUtf8(site(9))});
    // The third bookmark has the address of Before, so the import adds two links and skips one.
    const QString path = file("two.html", "<DL><p>\n<DT><A HREF=\"" + site(1) + "\">One</A>\n<DT><A HREF=\"" + site(2)
                                              + "\">Two</A>\n<DT><A HREF=\"" + site(9) + "\">Before again</A>\n</DL>\n");
    ASSERT_EQ(vintari({"--import-bookmarks", path}).status, 0);
    ASSERT_EQ(loadLinks(test::paths()).size(), 3);
    // An import that adds nothing must not replace the record of the one before it, or the undo
    // below would have nothing to remove.
    EXPECT_EQ(vintari({"--import-bookmarks", path}).lines.last(), QStringLiteral("添加 0，跳过 3，失败 0"));

    const Lines undone = vintari({"--undo-import"});
    EXPECT_EQ(undone.status, 0) << undone.err.toStdString();
    EXPECT_EQ(undone.lines, (QStringList{QStringLiteral("✓ 已删除「One」，启动入口在回收站"), QStringLiteral("✓ 已删除「Two」，启动入口在回收站")}));
    ASSERT_EQ(loadLinks(test::paths()).size(), 1);
    EXPECT_EQ(loadLinks(test::paths())[0].name, "Before");
    EXPECT_FALSE(QDir(test::paths().appsDir + "/One.app").exists());
    EXPECT_TRUE(QDir(test::paths().appsDir + "/Before.app").exists());
    // The undo uses up the record, so a second one fails just as it did before the first import.
    EXPECT_EQ(vintari({"--undo-import"}).status, 1) << "an import is undone once";
}

// A script that keeps only standard error still learns which bookmark failed and why.
TEST_F(BookmarksCommand, FailuresAreToldOnStandardErrorToo)
{
    // With a plain file where the launcher folder belongs, nothing can be created below that path,
    // whatever rights the test runs with.
    QDir(test::paths().appsDir).removeRecursively();
    test::writeFile(test::paths().appsDir, "a file where the launcher folder should be");
    const QString path = file("one.html", "<DL><p>\n<DT><A HREF=\"" + site(1) + "\">Blocked</A>\n</DL>\n");
    const Lines r = vintari({"--import-bookmarks", path});
    EXPECT_EQ(r.status, 1);
    ASSERT_FALSE(r.lines.isEmpty());
    EXPECT_TRUE(r.lines[0].startsWith(QStringLiteral("✗ Blocked: "))) << r.lines[0].toStdString();
    // The same line, word for word, must be in both streams.
    EXPECT_TRUE(r.err.contains(r.lines[0])) << r.err.toStdString();
    QFile::remove(test::paths().appsDir);
}

// Plain text, JSON cut off in the middle and an empty file each end in a single error line, and so
// no library file may exist afterwards.
TEST_F(BookmarksCommand, NotABookmarkFileWritesNothing)
{
    for (const QByteArray& bytes : {QByteArray("hello"), QByteArray("{\"roots\": "), QByteArray()}) {
        const Lines r = vintari({"--import-bookmarks", file("notes.txt", bytes)});
        EXPECT_EQ(r.status, 1);
        ASSERT_EQ(r.lines.size(), 1);
        EXPECT_TRUE(r.lines[0].startsWith(QStringLiteral("✗ "))) << r.lines[0].toStdString();
    }
    EXPECT_EQ(vintari({"--import-bookmarks", test::TempHome::base() + "/missing.html"}).status, 1);
    EXPECT_FALSE(QFile::exists(test::paths().dataFile));
    // Leaving out the path is a mistake in the command itself, told apart by status 2 from a file
    // that cannot be read.
    EXPECT_EQ(vintari({"--import-bookmarks"}).status, 2);
}

TEST_F(BookmarksCommand, ExportThenImportIntoAnEmptyLibraryGivesTheSameLinks)
{
    // The name holds characters that mean something in HTML, so it comes back unchanged only if
    // export escapes it and import undoes that.
    vintari({"--import", QStringLiteral("知乎 & <问答>"), QString::fromUtf8(site(1)), "-k", "zh qa"});
    vintari({"--import", "Plain", QString::fromUtf8(site(2))});
    const QList<WebLink> before = loadLinks(test::paths());
    ASSERT_EQ(before.size(), 2);
    const QString exported = test::TempHome::base() + "/exported.html";
    const Lines out = vintari({"--export-bookmarks", exported});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.lines, QStringList{QStringLiteral("✓ 已导出 2 个网址 → ") + exported});
    EXPECT_TRUE(test::readFile(exported).contains("ICON=\"data:image/png;base64,"));

    // Without the library file no link is known any more, so the exported bookmarks are not
    // skipped as duplicates.
    QFile::remove(test::paths().dataFile);
    const Lines in = vintari({"--import-bookmarks", exported});
    EXPECT_EQ(in.status, 0) << in.lines.join('\n').toStdString();
    const QList<WebLink> after = loadLinks(test::paths());
    ASSERT_EQ(after.size(), 2);
    // Name, address and keywords must survive the round trip; the ids are not compared.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].url, before[i].url);
        EXPECT_EQ(after[i].keywords, before[i].keywords);
    }
    EXPECT_EQ(vintari({"--export-bookmarks", test::TempHome::base() + "/no/such/folder/x.html"}).status, 1);
}

} // namespace

namespace {

// A Chromium profile in the home QUENMOOR_HOME stands for, whose site does not answer: --browsers
// lists it, and its import draws the icon the browser stored instead of a letter icon.
TEST_F(BookmarksCommand, BrowserProfilesAreListedAndImportedOfflineWithTheirIcons)
{
    const QString profile = test::TempHome::base() + "/.config/chromium/Default";
    const QByteArray offline = "http://127.0.0.1:9/";
    test::chromiumProfile(profile, offline);
    test::chromiumIcons(profile, QString::fromUtf8(offline), {{96, test::pngOf(96, 96, QColor(20, 170, 60))}});
    test::writeFile(test::TempHome::base() + "/.config/chromium/Local State",
                    R"({"profile": {"info_cache": {"Default": {"name": "张三"}}}})");

    const Lines listed = vintari({"--browsers"});
    EXPECT_EQ(listed.status, 0);
    // Browser, profile name and folder are parted by tabs, and the folder can be handed to
    // --import-bookmarks as it is, as the next run does.
    EXPECT_TRUE(listed.lines.contains(QStringLiteral("Chromium\t张三\t") + profile)) << listed.lines.join('\n').toStdString();

    const Lines imported = vintari({"--import-bookmarks", profile, "--folder", "Bookmarks bar"});
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    const QList<WebLink> links = loadLinks(test::paths());
    ASSERT_EQ(links.size(), 1) << imported.lines.join('\n').toStdString();
    const QImage icon(test::paths().iconPNG(links[0].id));
    ASSERT_FALSE(icon.isNull());
    // The middle is worked out from the picture's own size, and the colour is that of the 96-px
    // icon in the profile, which a letter icon would not show.
    EXPECT_EQ(icon.pixelColor(icon.width() / 2, icon.height() / 2), QColor(20, 170, 60)) << "the stored icon, drawn";
}

} // namespace
