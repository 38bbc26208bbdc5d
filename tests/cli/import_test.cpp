/*
 * Imports single links through the command line and checks what is printed, what the library holds
 * and what launchers, desktop entries and cached icons are left on disk. Sites are local servers
 * or addresses that do not answer, so a test knows beforehand whether a site icon or a letter icon
 * must result. Icons are plain colours, and one pixel of the cached picture tells which source was
 * drawn. Several tests import the same name again, since a known name updates its link instead of
 * adding another.
 */
#include "../icons/image_fixtures.h"
#include "platform/desktop_entry.h"
#include "platform/plist_dict.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "support/http_server.h"
#include "support/run_vintari.h"
#include "support/platform_text.h"
#include "support/temp_home.h"

#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>

using namespace vintari;
using test::HttpServer;

namespace {

// The output stays one text, so a test can compare several lines together with their breaks and
// leading spaces.
test::Ran vintari(const QStringList& args) { return test::runVintari(args); }

// The handler runs later, on requests, so it captures its own copy of the bytes. Of `type` only
// the pointer is copied, so the text must outlive the server, as a string literal does.
void serve(HttpServer& server, const std::string& path, const QByteArray& bytes, const char* type = "image/png")
{
    server.http().Get(path, [bytes, type](const httplib::Request&, httplib::Response& res) {
        res.set_content(bytes.toStdString(), type);
    });
}

class Import : public ::testing::Test {
protected:
    void SetUp() override { test::TempHome::reset(); }

    // The red of this file differs from the blue the local sites serve, which lets a pixel show
    // whether the file or the site's icon was drawn.
    static QString iconFile(const QString& name, int size)
    {
        const QString path = test::TempHome::base() + "/" + name;
        test::writeFile(path, test::pngOf(size, size, QColor(200, 40, 40)));
        return path;
    }
};

TEST_F(Import, NewUserImportsASiteAndItsLauncherOpensTheAddress)
{
    HttpServer server;
    serve(server, "/", "<link rel=icon href=/icon.png>", "text/html");
    serve(server, "/icon.png", test::pngOf(64, 64, QColor(40, 90, 200)));
    server.start();

    const test::Ran r = vintari({"--import", "Example Site", server.url("/")});
    EXPECT_EQ(r.status, 0);
    // The size line comes first and names both candidates: 64 px from the site, and 无 because no
    // alternative was given.
    EXPECT_EQ(r.out, QStringLiteral("  Example Site: 网站图标 64px，备选 无\n✓ Example Site → %1/Example Site.app\n")
                         .arg(test::paths().appsDir));
    const QList<WebLink> links = loadLinks(test::paths());
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].appName, "Example Site.app");
    // A lower-case UUID without braces; the desktop entry's file name below is built from it.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$").match(links[0].id).hasMatch());
    const QString entry = QString::fromUtf8(test::readFile(test::paths().dataHome + "/applications/local.quenmoor." + links[0].id + ".desktop"));
    EXPECT_EQ(test::entryValue(entry, "Name"), "Example Site");

    // Again, with surrounding spaces and a new address: the same link is updated.
    const test::Ran again = vintari({"--import", " Example Site ", "https://example.test/"});
    // The tick repeats the name as it was typed, hence the double spaces around it, while the link
    // and its launcher use the trimmed name.
    EXPECT_TRUE(again.out.endsWith(QStringLiteral("✓  Example Site  → %1/Example Site.app\n").arg(test::paths().appsDir)))
        << again.out.toStdString();
    const QList<WebLink> updated = loadLinks(test::paths());
    ASSERT_EQ(updated.size(), 1);
    // The id must stay, because the entry's file name and the cached icon are found through it.
    EXPECT_EQ(updated[0].id, links[0].id);
    EXPECT_EQ(updated[0].name, "Example Site");
    EXPECT_EQ(updated[0].url, "https://example.test/");
}

// Built offline, a launcher gets its letters; once the site answers, --sync-keywords puts the
// site's icon in and says so. A site that answers without an icon is not waited for.
TEST_F(Import, ALetterIconThatStoodInGivesWayToTheSiteIconOnceItAnswers)
{
    test::HttpServer server;
    // Atomic because the test sets it while the server is already running and may be reading it on
    // another thread.
    std::atomic<bool> up{false};
    test::serveSiteThatComesUp(server, up, test::pngOf(128, 128, QColor(20, 120, 220)));
    server.start();

    const test::Ran offline = vintari({"--import", "Down", server.url("/")});
    ASSERT_EQ(offline.status, 0);
    EXPECT_TRUE(offline.out.contains(QStringLiteral("--sync-keywords"))) << offline.out.toStdString();
    const QString id = loadLinks(test::paths())[0].id;
    // The colour of the letter icon is kept for comparison: the swap is proved by a change as well
    // as by the site's colour.
    const QColor letters = QImage(test::paths().iconPNG(id)).pixelColor(512, 512);

    // While the site is down, a sync says that the icon could not be fetched yet and leaves the
    // link waiting for the next one.
    const test::Ran stillDown = vintari({"--sync-keywords"});
    EXPECT_TRUE(stillDown.out.startsWith(QStringLiteral("– Down：还没能取到网站图标"))) << stillDown.out.toStdString();

    up = true;
    const test::Ran synced = vintari({"--sync-keywords"});
    EXPECT_EQ(synced.status, 0) << synced.err.toStdString();
    EXPECT_TRUE(synced.out.startsWith(QStringLiteral("✓ Down：换上了网站图标\n"))) << synced.out.toStdString();
    const QColor now = QImage(test::paths().iconPNG(id)).pixelColor(512, 512);
    EXPECT_NE(now, letters);
    EXPECT_EQ(now, QColor(20, 120, 220)) << "the site's icon, drawn on its tile";
    EXPECT_EQ(loadLinks(test::paths())[0].id, id) << "the same link, rebuilt";
    // After the swap the link no longer waits for an icon, so another sync does not mention it.
    EXPECT_FALSE(vintari({"--sync-keywords"}).out.contains(QStringLiteral("网站图标"))) << "done once";
}

TEST_F(Import, KeywordOptionSetsTheSearchNames)
{
    // The option stands between the name and the address here and after the address further down;
    // both orders must work.
    const test::Ran r = vintari({"--import", QStringLiteral("谷歌"), "-k", "GG", "http://127.0.0.1:1/"});
    // Nothing listens on port 1: the site is said to be out of reach, in plain words.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("  谷歌: 网站图标 无，备选 无\n  谷歌: 没能打开网站（http://127.0.0.1:1/：无法连接服务器），先用字母图标；网站能打开后，vintari --sync-keywords 或窗口下次启动时会换上它的图标\n✓ 谷歌 → ")))
        << r.out.toStdString();
    const QList<WebLink> links = loadLinks(test::paths());
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].keywords, QStringList{"GG"});
    const auto info = test::plistOf(test::readFile(test::paths().appsDir + QStringLiteral("/谷歌.app/Contents/Info.plist")));
    // The launcher offers more than the stored keywords: GG from the option, then guge, the name
    // in Latin letters. The link itself keeps GG alone.
    EXPECT_EQ(test::textsOf(info->stringList("CFBundleAlternateNames")), (QStringList{"GG", "guge"}));

    vintari({"--import", QStringLiteral("谷歌"), "http://127.0.0.1:1/", "-k", ""});
    EXPECT_FALSE(loadLinks(test::paths())[0].keywords.has_value()) << "an empty option removes the keywords";
}

TEST_F(Import, IconFileIsUsedAsItIsAndSrcCompetesByPixelSize)
{
    HttpServer server;
    // Nothing is served at / here, so the icon has to come from the usual /favicon.ico.
    serve(server, "/favicon.ico", test::pngOf(32, 32, QColor(40, 90, 200)));
    server.start();

    test::Ran r = vintari({"--import", "Direct", server.url("/"), iconFile("direct.png", 20)});
    EXPECT_EQ(r.out, QStringLiteral("✓ Direct → %1/Direct.app\n").arg(test::paths().appsDir)) << "no look-up, no size line";
    // A file given without a prefix settles the matter, so the site must not have been asked at
    // all.
    EXPECT_TRUE(server.hits().isEmpty());

    // With src: the file is only a candidate. The site offers 32 px and the file 64, so the file
    // wins.
    r = vintari({"--import", "Alt", server.url("/"), "src:" + iconFile("alt.png", 64)});
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("  Alt: 网站图标 32px，备选 64px\n"))) << r.out.toStdString();
    const QImage cached(test::paths().iconPNG(loadLinks(test::paths()).last().id));
    EXPECT_EQ(cached.pixelColor(512, 512), QColor(200, 40, 40)) << "the larger alternative is drawn";

    // A missing icon file does not fail the import: the site is looked up instead and its 32-px
    // icon is used.
    r = vintari({"--import", "Unreadable", server.url("/"), test::TempHome::base() + "/missing.png"});
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("  Unreadable: 网站图标 32px，备选 无\n"))) << r.out.toStdString();
    EXPECT_EQ(loadLinks(test::paths()).size(), 3);
}

// A command makes its GUI application only to draw an SVG, after the fetch has read the
// icon on its threads; text in the SVG needs fonts.
TEST_F(Import, AnSvgSiteIconWithTextIsDrawn)
{
    HttpServer server;
    serve(server, "/", "<link rel=icon href=/icon.svg>", "text/html");
    serve(server, "/icon.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill="#336699"/>)"
          R"(<text x="4" y="60" font-family="sans-serif" font-size="20" fill="white">Sv</text></svg>)",
          "image/svg+xml");
    server.start();
    const test::Ran r = vintari({"--import", "Vector", server.url("/")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // The SVG is 64 units wide, but a vector icon has no pixel size of its own and is reported at
    // 1024.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("  Vector: 网站图标 1024px，备选 无\n"))) << r.out.toStdString();
    const QImage cached(test::paths().iconPNG(loadLinks(test::paths()).last().id));
    // The text has its baseline at 60 of 64 units, near the bottom, so this point falls on the
    // plain rectangle, whose fill #336699 is these three values.
    EXPECT_EQ(cached.pixelColor(300, 300), QColor(0x33, 0x66, 0x99));
}

TEST_F(Import, HostileSiteStillEndsWithALetterIconAndATick)
{
    HttpServer server;
    serve(server, "/", "<link rel=icon href=\"file:///etc/passwd\"><link rel=icon href=javascript:x>", "text/html");
    // Declares 50,000 × 50,000 pixels; at four bytes each, decoding it in full would take 10 GB,
    // so it must be turned down and not drawn.
    serve(server, "/favicon.ico", test::pngClaiming(50000, 50000));
    server.start();
    const test::Ran r = vintari({"--import", "Hostile", server.url("/")});
    // The site did answer, so the message says that it has no usable icon, unlike the one for a
    // site that cannot be reached.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("  Hostile: 网站图标 无，备选 无\n  Hostile: 网站没有可用的图标，用字母图标\n✓ Hostile → ")))
        << r.out.toStdString();
}

// Addresses that would open a local file, run a script or reach xdg-open as its option are
// refused before anything is fetched or written; ordinary unusual ones work.
TEST_F(Import, AddressesAreCheckedBeforeAnythingHappens)
{
    // Besides the schemes that are refused, the list holds an empty address, one of spaces only
    // and one that looks like an option.
    for (const QString& url : {QString("javascript:alert(1)"), QString("file:///etc/passwd"), QString("data:text/html,x"),
                               QString(""), QString("--version"), QString("   ")}) {
        // After "--" an address may start with "-" as far as the arguments go; the address rule refuses it.
        const test::Ran r = vintari({"--import", "Bad", "--", url});
        EXPECT_EQ(r.status, 1) << url.toStdString();
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("✗ Bad: "))) << r.out.toStdString();
        // Checked in every round, so a single address that gets through is caught with its own
        // text in the message.
        EXPECT_FALSE(QFile::exists(test::paths().dataFile)) << url.toStdString();
        EXPECT_FALSE(QFile::exists(test::paths().appsDir + "/Bad.app"));
    }
    const test::Ran spaced = vintari({"--import", "Spaced", "127.0.0.1:1/a b|c", "src:/nonexistent"});
    EXPECT_EQ(spaced.status, 0) << spaced.out.toStdString();
    EXPECT_EQ(loadLinks(test::paths()).value(0).url, "https://127.0.0.1:1/a%20b%7Cc");
    // A mail address is accepted when given directly, although an import of bookmarks skips it.
    const test::Ran mail = vintari({"--import", "Mail", "mailto:someone@example.com"});
    EXPECT_EQ(mail.status, 0) << mail.out.toStdString();
    EXPECT_EQ(loadLinks(test::paths()).value(1).url, "mailto:someone@example.com");
}

TEST_F(Import, UnreadableLibraryIsKeptAsideBeforeTheSave)
{
    test::writeFile(test::paths().dataFile, "{ broken");
    vintari({"--import", "Kept", "http://127.0.0.1:1/"});
    EXPECT_EQ(loadLinks(test::paths()).size(), 1);
    const QStringList aside = QDir(test::paths().supportDir).entryList({"links.json.unreadable-*"});
    ASSERT_EQ(aside.size(), 1);
    // The damaged file must be kept byte for byte, so that its content can still be rescued by
    // hand.
    EXPECT_EQ(test::readFile(test::paths().supportDir + "/" + aside[0]), "{ broken");
}

// A link opened in a window of its own: the launcher starts the chosen browser with the
// address, its entry names the window's class; importing again keeps the mode unless told, and
// "default" goes back to a tab. A browser that is not installed is a clear error, and one that
// went away after the build leaves the launcher opening a tab.
TEST_F(Import, ALinkOpensInAWindowOfItsOwnWithTheChosenBrowser)
{
    const QString bin = test::TempHome::base() + "/bin", said = test::TempHome::base() + "/said";
    // Programs that say how they were started.
    const auto install = [&](const char* name) {
        // The script writes its own name and then each argument on a line of its own, so launch()
        // can compare the whole command as a list.
        test::writeFile(bin + '/' + name, "#!/bin/sh\nprintf '%s\\n' \"$(basename \"$0\")\" \"$@\" > \"" + said.toUtf8() + "\"\n");
        QFile::setPermissions(bin + '/' + name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    install("chromium");
    install("xdg-open");
    // The entry with the WebBrowser category makes chromium known as an installed browser.
    test::writeFile(test::paths().dataHome + "/applications/chromium.desktop",
                    "[Desktop Entry]\nType=Application\nName=Chromium\nExec=" + bin.toUtf8()
                        + "/chromium %U\nCategories=Network;WebBrowser;\n");

    test::Ran r = vintari({"--import", "Site", "https://site.test/a", "--window", "nosuch"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("✗ Site: ")) && r.out.contains("nosuch")) << r.out.toStdString();
    // The browser is checked before the link is saved, so the refused import leaves no trace in
    // the library.
    EXPECT_TRUE(loadLinks(test::paths()).isEmpty());

    // The link's one entry, whatever file id its window needs.
    const auto entryFile = [] {
        // The folder also holds chromium.desktop, so the link's entries are told by their
        // X-Vintari-Bundle key. Exactly one is expected, since the file name changes with the
        // window mode and the old file has to go.
        const QDir folder(test::paths().dataHome + "/applications");
        QStringList ours;
        for (const QString& name : folder.entryList({"*.desktop"}, QDir::Files))
            if (test::readFile(folder.filePath(name)).contains("X-Vintari-Bundle="))
                ours << name;
        EXPECT_EQ(ours.size(), 1) << ours.join(' ').toStdString();
        return ours.value(0);
    };
    const auto entry = [&] { return QString::fromUtf8(test::readFile(test::paths().dataHome + "/applications/" + entryFile())); };
    const auto launch = [&] {
        // Removes the record of the previous start; otherwise a launcher that started nothing
        // would seem to have worked.
        QFile::remove(said);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The test's own programs come first and hide real ones of the same name; the system
        // folders stay for the shell tools that the scripts call.
        env.insert("PATH", bin + ":/usr/bin:/bin");
        p.setProcessEnvironment(env);
        // The Exec value is run as one program path without arguments, so all arguments in the
        // record come from the launcher.
        p.start(test::entryValue(entry(), "Exec"), {});
        EXPECT_TRUE(p.waitForFinished(10000));
        return QString::fromUtf8(test::readFile(said)).split('\n', Qt::SkipEmptyParts);
    };
    r = vintari({"--import", "Site", "https://site.test/a", "--window", "chromium"});
    ASSERT_EQ(r.status, 0) << r.out.toStdString();
    const QString id = loadLinks(test::paths())[0].id;
    const QString page = test::paths().supportDir + "/windows/" + id + ".html";
    // The window class is the page's path with slashes turned into underscores and the first one
    // dropped: /a/windows/x.html gives a_windows_x.html.
    const QString pageClass = QString(page).replace('/', '_').mid(1);
    EXPECT_EQ(loadLinks(test::paths())[0].window, (WindowMode{"chromium", false}));
    EXPECT_EQ(test::entryValue(entry(), "StartupWMClass"), pageClass);
    EXPECT_EQ(entryFile(), "chrome-__" + pageClass + "-Default.desktop");
    EXPECT_EQ(test::entryValue(entry(), "Comment"), "https://site.test/a");
    // The browser is given the local start page and not the address; the page then leads on to it,
    // as the next check shows.
    EXPECT_EQ(launch(), (QStringList{"chromium", "--profile-directory=Default", "--app=file://" + page}));
    EXPECT_TRUE(test::readFile(page).contains("url=https://site.test/a\""));

    r = vintari({"--import", "Site", "https://site.test/b"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(test::entryValue(entry(), "StartupWMClass"), pageClass) << "the mode stays";
    EXPECT_TRUE(test::readFile(page).contains("url=https://site.test/b\"")) << "the start page follows the address";
    EXPECT_TRUE(vintari({"--list", "--json"}).out.contains("\"window\": {\"browser\": \"chromium\""));

    // The launcher is not rebuilt after this, so it has to notice at start that the browser is
    // missing.
    QFile::remove(bin + "/chromium");
    EXPECT_EQ(launch(), (QStringList{"xdg-open", "https://site.test/b"})) << "a browser gone leaves the tab";

    install("chromium");
    r = vintari({"--import", "Site", "https://site.test/b", "--window", "default"});
    ASSERT_EQ(r.status, 0);
    EXPECT_FALSE(loadLinks(test::paths())[0].window);
    EXPECT_TRUE(test::entryValue(entry(), "StartupWMClass").isEmpty());
    // Without a window the entry returns to the name built from the link's id.
    EXPECT_EQ(entryFile(), "local.quenmoor." + id + ".desktop") << "the window's entry is gone";
    EXPECT_EQ(test::entryValue(entry(), "StartupNotify"), "false");
    EXPECT_EQ(launch(), (QStringList{"xdg-open", "https://site.test/b"}));

    // A profile of its own lives with the link and goes to the Trash with its launcher.
    r = vintari({"--import", "Site", "https://site.test/b", "--window", "chromium", "--isolated"});
    ASSERT_EQ(r.status, 0);
    const QString profile = test::paths().supportDir + "/profiles/" + loadLinks(test::paths())[0].id;
    // Unlike the shared mode, an isolated window gets its own data folder and class and skips the
    // first-run questions. The id is still the one from the first import.
    EXPECT_EQ(launch(), (QStringList{"chromium", "--user-data-dir=" + profile, "--class=vintari-" + id, "--no-first-run",
                                     "--no-default-browser-check", "--profile-directory=Default", "--app=file://" + page}));
    EXPECT_EQ(test::entryValue(entry(), "StartupWMClass"), pageClass);
    // The chromium here is a script that writes nothing but its record, so these preferences were
    // prepared by the program or its launcher.
    EXPECT_TRUE(test::readFile(profile + "/Default/Preferences").contains(R"("notifications":1)"));
    ASSERT_TRUE(QFileInfo(profile).isDir());
    ASSERT_EQ(vintari({"--remove", "Site"}).status, 0);
    EXPECT_FALSE(QFileInfo::exists(profile));
    EXPECT_FALSE(QFileInfo::exists(page));
    EXPECT_TRUE(QDir(test::paths().dataHome + "/applications").entryList({"chrome-*"}, QDir::Files).isEmpty());
    // The profile is moved and not deleted: its folder, named after the link's id, is found again
    // in the Trash.
    EXPECT_TRUE(QFileInfo(test::paths().dataHome + "/Trash/files/" + QFileInfo(profile).fileName()).isDir());
}

} // namespace

