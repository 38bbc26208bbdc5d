/*
 * Installs, renames, syncs and removes launchers in a temporary home, then inspects what is left
 * on disk: the app bundle, the desktop entry, the stored icon and the Trash. Successful builds go
 * through installLink with the real tools, and launching the entry through gio shows which
 * arguments reach the browser. Failure and removal tests pass a context of fake tools instead,
 * which can fail on demand and record their calls. The link that installLink returns carries the
 * chosen appName, and tests that go on with the same launcher work from that returned link.
 */
#include "icons/gui_context.h"
#include "icons/icon_render.h"
#include "platform/desktop_entry.h"
#include "platform/icns.h"
#include "launcher/launcher_build.h"
#include "launcher/launcher_keywords.h"
#include "launcher/launcher_naming.h"
#include "launcher/launcher_removal.h"
#include "platform/plist_dict.h"
#include "launcher/tool_runner.h"
#include "library/address.h"
#include "library/paths.h"
#include "support/fake_tools.h"
#include "support/platform_text.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

using namespace vintari;
using test::readFile;
using test::writeFile;

namespace {

// Builds real launchers with the real tools in a temporary home, with a fake xdg-open on PATH
// that records what the browser would receive.
class LauncherBuild : public ::testing::Test {
protected:
    // Runs once per suite, ahead of the first SetUp, which already renders an icon. The failure
    // suite below inherits it.
    static void SetUpTestSuite() { ensureGuiApplication(); }

    void SetUp() override
    {
        test::TempHome::reset();
        const QString home = test::TempHome::base();
        bin = home + "/bin";
        // Written aside and renamed, so the file is whole once it is there.
        writeFile(bin + "/xdg-open",
                  "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0.args.part\" && mv \"$0.args.part\" \"$0.args\"\n");
        // Without the execute bit a search of PATH would pass over this script and could go on to
        // the system's xdg-open.
        QFile::setPermissions(bin + "/xdg-open", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        icon = renderIcon(std::nullopt, "Example");
    }

    // The file name comes from the id and not from the link's name, so renaming a link keeps its
    // entry path. fileStem also takes ids that could not be file names as they stand, such as one
    // with slashes or of 400 letters.
    static QString entryPath(const WebLink& link)
    {
        return test::paths().dataHome + "/applications/" + Paths::fileStem("local.quenmoor." + link.id) + ".desktop";
    }

    // Launches the desktop entry as a desktop would; returns the browser's arguments.
    QStringList launch(const WebLink& link)
    {
        // A recording left by an earlier launch would end the wait below at once and be taken for
        // this one.
        QFile::remove(bin + "/xdg-open.args");
        QProcess gio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The fake's folder comes first, so it is found before any system xdg-open.
        env.insert("PATH", bin + ":/usr/bin:/bin");
        gio.setProcessEnvironment(env);
        gio.start("gio", {"launch", entryPath(link)});
        EXPECT_TRUE(gio.waitForFinished(20000));
        // gio may return before the program it started has written its file, so this polls for up
        // to 100 × 50 ms, or 5 seconds.
        for (int i = 0; i < 100 && !QFile::exists(bin + "/xdg-open.args"); ++i)
            QThread::msleep(50);
        // A NUL cannot occur inside a program argument, so spaces, quotes and newlines in an
        // address survive the split.
        QStringList args = QString::fromUtf8(readFile(bin + "/xdg-open.args")).split(QChar(0));
        // The script ends each argument with a NUL, so one address splits into the address and an
        // empty piece, which goes here.
        args.removeLast();
        return args;
    }

    // Joins the exit status and the output, so a result of "0" means that the validator succeeded
    // and also printed no warning or hint.
    static QString validate(const WebLink& link)
    {
        const RunResult r = run("/usr/bin/desktop-file-validate", {entryPath(link)});
        return QString::number(r.status) + r.output;
    }

    QString bin;
    Image icon;
};

TEST_F(LauncherBuild, BuildsARegisteredLauncherThatOpensTheAddress)
{
    // An ASCII name has no pinyin forms, so "ex" is the one keyword expected in both the property
    // list and the desktop entry.
    const WebLink link{"4c6b1f9e-2d3a-4f5b-8c7d-0e1f2a3b4c5d", "Example Site", "http://127.0.0.1:9/page?q=1",
                       std::nullopt, QStringList{"ex"}};
    const WebLink built = installLink(test::context(), link, icon).value();
    EXPECT_EQ(built.appName, "Example Site.app");
    EXPECT_EQ(built.id, link.id);

    const QString bundle = test::paths().appsDir + "/Example Site.app";
    auto info = test::plistOf(readFile(bundle + "/Contents/Info.plist"));
    ASSERT_TRUE(info);
    // LSUIElement makes macOS treat the app as an agent without a Dock icon.
    EXPECT_TRUE(readFile(bundle + "/Contents/Info.plist").contains("<key>LSUIElement</key>\n\t<true/>"));
    // An icon name pointing into an asset catalogue would take precedence over applet.icns on
    // macOS, so neither this key nor Assets.car may remain.
    EXPECT_FALSE(info->contains("CFBundleIconName"));
    EXPECT_EQ(test::textOf(info->string("CFBundleIconFile")), "applet");
    EXPECT_EQ(test::textOf(info->string("CFBundleIdentifier")), "local.quenmoor." + link.id);
    EXPECT_EQ(test::textOf(info->string("CFBundleName")), "Example Site");
    EXPECT_EQ(test::textOf(info->string("CFBundleDisplayName")), "Example Site");
    EXPECT_EQ(test::textsOf(info->stringList("CFBundleAlternateNames")), QStringList{"ex"});
    EXPECT_EQ(test::textOf(info->string("CFBundleExecutable")), "applet") << "compiler keys stay";
    EXPECT_FALSE(QFile::exists(bundle + "/Contents/Resources/Assets.car"));

    const auto elements = readIcns(bytesView(readFile(bundle + "/Contents/Resources/applet.icns")));
    ASSERT_TRUE(elements);
    QList<int> sizes;
    for (const IcnsElement& e : *elements)
        sizes << pngSize(e.data)->width;
    // Five nominal sizes, each followed by its double for high-density screens: 16 and 32, 32 and
    // 64, 128 and 256, 256 and 512, 512 and 1024. That is why 32, 256 and 512 appear twice.
    EXPECT_EQ(sizes, (QList<int>{16, 32, 32, 64, 128, 256, 256, 512, 512, 1024}));

    EXPECT_EQ(QImage::fromData(readFile(test::paths().iconPNG(link.id))).size(), QSize(1024, 1024));
    EXPECT_TRUE(test::TempHome::buildFolders().isEmpty()) << "no temporary folder left";

    // The signature covers the property list and the resources, so changing either after signing
    // would make this fail.
    EXPECT_EQ(run(QStringLiteral(VINTARI_TEST_TOOL_DIR) + "/codesign", {"--verify", bundle}).status, 0);
    EXPECT_EQ(validate(link), "0");
    const QString entry = QString::fromUtf8(readFile(entryPath(link)));
    EXPECT_TRUE(entry.contains("\nName=Example Site\n"));
    EXPECT_TRUE(entry.contains("\nKeywords=ex;\n"));
    EXPECT_EQ(launch(link), QStringList{link.url});
}

TEST_F(LauncherBuild, HostileAddressAndNameAreNeverExecuted)
{
    // arg replaces the lowest-numbered marker wherever it occurs, so both %1 become the temporary
    // home while %2F stays in the address. If a shell ran either command, it would leave a file
    // there that the test can look for.
    const QString address = QStringLiteral("https://x.test/a b?\"q\"=\\1&$(touch %1/pwned)&`touch %1/pwned2`&'%2F%'")
                                .arg(test::TempHome::base());
    const WebLink link{"5c6b1f9e-2d3a-4f5b-8c7d-0e1f2a3b4c5d", QStringLiteral("a\"b$c%d;e 知乎\n"), address, std::nullopt,
                       QStringList{"k;1", "$(x)"}};
    const WebLink built = installLink(test::context(), link, icon).value();
    EXPECT_EQ(built.appName, QStringLiteral("a\"b$c%d;e 知乎\n.app"));
    EXPECT_EQ(validate(link), "0");
    // Opened as a browser would send it: the space, quotes and backslash encoded.
    EXPECT_EQ(launch(link), QStringList{normalizedAddress(address).text});
    // The $( is still there after normalizing, so shell syntax really reaches the launcher and the
    // missing files below mean something.
    EXPECT_TRUE(normalizedAddress(address).text.startsWith("https://x.test/a%20b?%22q%22=%5C1&$(touch%20"))
        << normalizedAddress(address).text.toStdString();
    EXPECT_FALSE(QFile::exists(test::TempHome::base() + "/pwned"));
    EXPECT_FALSE(QFile::exists(test::TempHome::base() + "/pwned2"));
    const QString entry = QString::fromUtf8(readFile(entryPath(link)));
    // The name ends in a newline, which cannot stand raw in a desktop entry value, so the
    // comparison is made with the value read back.
    EXPECT_EQ(test::entryValue(entry, "Name"), link.name);
    // A semicolon separates list items, so the one inside k;1 is escaped. The pinyin forms take
    // the letters a to e from the name, drop its punctuation, and add zh or zhihu.
    EXPECT_TRUE(entry.contains("Keywords=k\\;1;$(x);abcdezh;abcdezhihu;")) << entry.toStdString();
}

// Records from a library edited by hand: every one gets a working, visible launcher, or a
// stated error when its address must not be opened.
TEST_F(LauncherBuild, UnusualRecordsGetWorkingLaunchersOrAStatedError)
{
    // The rows cover an id that looks like a path, an overlong id with a name of two dots, a name
    // far beyond file name limits, and an address that is not a web page.
    const struct {
        WebLink link;
        QString appName;
    } usable[] = {
        {{"My Link/../1", "Odd id", "https://odd.test/", std::nullopt, std::nullopt}, "Odd id.app"},
        {{QString(400, 'i'), "..", "https://dots.test/", std::nullopt, std::nullopt}, QStringLiteral("．．.app")},
        {{"7c6b1f9e-2d3a-4f5b-8c7d-0e1f2a3b4c5d", QString(10000, QChar(u'长')), "https://long.test/", std::nullopt,
          std::nullopt},
         safeAppName(QString(10000, QChar(u'长')))},
        {{"8c6b1f9e-2d3a-4f5b-8c7d-0e1f2a3b4c5d", "Mail", "mailto:someone@example.com", std::nullopt, std::nullopt},
         "Mail.app"},
    };
    for (const auto& [link, appName] : usable) {
        const WebLink built = installLink(test::context(), link, icon).value();
        EXPECT_EQ(built.appName, appName);
        EXPECT_TRUE(QDir(test::paths().appsDir + '/' + appName).exists()) << appName.left(20).toStdString();
        EXPECT_TRUE(QFile::exists(test::paths().iconPNG(link.id)));
        EXPECT_EQ(validate(link), "0") << link.id.left(20).toStdString();
        EXPECT_EQ(launch(link), QStringList{link.url});
    }
    // Hidden folders are counted too, so four means one bundle per row and no half-built one
    // beside them.
    EXPECT_EQ(QDir(test::paths().appsDir).entryList(QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot).size(), 4);
    // Building the long one again moves its old bundle to the Trash, whose names are shorter still.
    EXPECT_TRUE(installLink(test::context(), usable[2].link, icon));
    EXPECT_EQ(QDir(test::paths().dataHome + "/Trash/files").entryList(QDir::AllDirs | QDir::NoDotAndDotDot).size(), 1);

    // "--version" has no scheme and would read as an option on a command line, and an empty
    // address is refused just like the unwanted schemes.
    for (const QString& url : {QString("javascript:alert(1)"), QString("file:///etc/passwd"), QString("--version"),
                               QString("data:text/html,x"), QString()}) {
        const WebLink link{"9c6b1f9e-2d3a-4f5b-8c7d-0e1f2a3b4c5d", "Bad", url, std::nullopt, std::nullopt};
        EXPECT_FALSE(installLink(test::context(), link, icon)) << url.toStdString();
        EXPECT_FALSE(QFile::exists(test::paths().appsDir + "/Bad.app"));
    }
}

TEST_F(LauncherBuild, SavingAgainTrashesThePreviousBundleAndRenamingLeavesOnlyTheNewOne)
{
    WebLink link{"6c6b1f9e-2d3a-4f5b-8c7d-0e1f2a3b4c5d", "A", "https://a.test/", std::nullopt, std::nullopt};
    link = installLink(test::context(), link, icon).value();
    // The same name again: the first A.app goes to the Trash under its own name. The rename below
    // sends the second one after it, and with that name taken it becomes A.app.2.
    link = installLink(test::context(), link, icon).value();
    const QString trash = test::paths().dataHome + "/Trash";
    EXPECT_TRUE(QDir(trash + "/files/A.app").exists());
    const QString info = QString::fromUtf8(readFile(trash + "/info/A.app.trashinfo"));
    // The Trash format wants the path percent-encoded, with the slashes left as they are.
    EXPECT_TRUE(info.startsWith("[Trash Info]\nPath=" + QUrl::toPercentEncoding(test::paths().appsDir + "/A.app", "/")))
        << info.toStdString();
    EXPECT_TRUE(info.contains("\nDeletionDate=20"));

    link.name = "B";
    link = installLink(test::context(), link, icon).value();
    EXPECT_FALSE(QFile::exists(test::paths().appsDir + "/A.app"));
    EXPECT_TRUE(QDir(trash + "/files/A.app.2").exists()) << "a clash picks another name";
    // The entry is named after the id, so the rename has to end with the same single file, now
    // holding the new name and bundle path.
    const QStringList entries = QDir(test::paths().dataHome + "/applications").entryList({"*.desktop"});
    EXPECT_EQ(entries, QStringList{QFileInfo(entryPath(link)).fileName()});
    const QString entry = QString::fromUtf8(readFile(entryPath(link)));
    EXPECT_EQ(test::entryValue(entry, "Name"), "B");
    EXPECT_EQ(test::entryValue(entry, bundleKey), test::paths().appsDir + "/B.app");
    EXPECT_EQ(test::textOf(test::plistOf(readFile(test::paths().appsDir + "/B.app/Contents/Info.plist"))->string("CFBundleIdentifier")),
              "local.quenmoor." + link.id);

    // Removal is given just the bundle's name, yet the entry named after the id has to go as well.
    removeLauncher(test::context(), QString("B.app"));
    EXPECT_TRUE(QDir(test::paths().dataHome + "/applications").entryList({"*.desktop"}).isEmpty());
    EXPECT_TRUE(QDir(trash + "/files/B.app").exists());
}

TEST_F(LauncherBuild, KeywordSyncReSealsAndTheDesktopEntryFollows)
{
    WebLink link{"8c6b1f9e-2d3a-4f5b-8c7d-0e1f2a3b4c5d", QStringLiteral("谷歌"), "https://g.test/", std::nullopt,
                 std::nullopt};
    // Keeps the returned link, because appName is empty until the install and is dereferenced
    // further down.
    link = installLink(test::context(), link, icon).value();
    EXPECT_TRUE(QString::fromUtf8(readFile(entryPath(link))).contains("\nKeywords=gg;guge;\n"));
    // GG covers the pinyin form gg when case is ignored, so the synced list is GG, search, guge.
    link.keywords = QStringList{"GG", "search"};
    syncAllKeywords(test::context(), {link});
    EXPECT_TRUE(QString::fromUtf8(readFile(entryPath(link))).contains("\nKeywords=GG;search;guge;\n"));
    // Passes after the sync only if the bundle still matches its signature, so changed keywords
    // must not leave an outdated seal.
    EXPECT_EQ(run(QStringLiteral(VINTARI_TEST_TOOL_DIR) + "/codesign", {"--verify", test::paths().appsDir + "/" + *link.appName}).status, 0);
    EXPECT_EQ(launch(link), QStringList{link.url});
}

class LauncherBuildFailure : public LauncherBuild {
protected:
    // An empty string means that the build succeeded; otherwise it is the text a user would see.
    static QString buildError(const Context& context, const WebLink& link, const Image& image)
    {
        const Result<WebLink> built = installLink(context, link, image);
        return built ? QString() : describe(built.error());
    }
    // Names an earlier launcher, Old.app, which is not on disk unless a test puts it there.
    const WebLink link{"7c6b1f9e-2d3a-4f5b-8c7d-0e1f2a3b4c5d", "F", "https://f.test/", QString("Old.app"), std::nullopt};
};

TEST_F(LauncherBuildFailure, ToolFailuresCarryTheToolsOutput)
{
    test::FakeTools tools;
    // The real compiler lets the build get as far as iconutil, the step meant to fail.
    tools.useReal("osacompile");
    tools.make("iconutil", 1, "iconutil: bad set\n");
    EXPECT_EQ(buildError(tools.context(), link, icon), QStringLiteral("iconutil 失败：“iconutil: bad set”"));

    // iconutil is still set to fail, so an error naming osacompile shows that the compiler runs
    // first and stops the build.
    tools.make("osacompile", 3, "syntax error\n");
    EXPECT_EQ(buildError(tools.context(), link, icon), QStringLiteral("osacompile 失败：“syntax error”"));
    EXPECT_TRUE(test::TempHome::buildFolders().isEmpty());
}

// The old launcher has gone to the Trash when the last tool fails: it comes back in place,
// registered again, and the new one leaves nothing behind.
TEST_F(LauncherBuildFailure, AToolFailingAfterTheOldLauncherWentToTheTrashBringsItBack)
{
    WebLink old = link;
    // Clears Old.app, so that this install is a first one and produces F.app.
    old.appName.reset();
    old = installLink(test::context(), old, icon).value();
    const QString installed = test::paths().appsDir + "/F.app";
    // CodeResources lists hashes of the bundle's resources, so comparing it and the script later
    // would reveal a new or mixed bundle in the old one's place.
    const QByteArray seal = readFile(installed + "/Contents/_CodeSignature/CodeResources");
    const QByteArray script = readFile(installed + "/Contents/Resources/Scripts/main.scpt");
    // Taken away by hand, so finding it at the end proves that it was written again and not merely
    // left alone.
    QFile::remove(entryPath(old));
    {
        test::FakeTools tools;
        for (const char* real : {"osacompile", "iconutil", "codesign", "lsregister"})
            tools.useReal(real);
        tools.make("mdimport", 1, "mdimport: refused\n");
        // Same name, new address: the old F.app has to make way before the new one can take its
        // path.
        WebLink moved = old;
        moved.url = "https://moved.test/";
        EXPECT_EQ(buildError(tools.context(), moved, icon), QStringLiteral("mdimport 失败：“mdimport: refused”"));
    }
    EXPECT_EQ(readFile(installed + "/Contents/_CodeSignature/CodeResources"), seal);
    EXPECT_EQ(readFile(installed + "/Contents/Resources/Scripts/main.scpt"), script);
    EXPECT_TRUE(QFile::exists(entryPath(old))) << "registered again";
    // The old bundle was moved back out of the Trash, not copied, so nothing stays there.
    EXPECT_TRUE(QDir(test::paths().dataHome + "/Trash/files").isEmpty());
    EXPECT_TRUE(test::TempHome::buildFolders().isEmpty());
}

TEST_F(LauncherBuildFailure, AnIconThatCannotBeExportedFailsBeforeAnyFileIsWritten)
{
    test::FakeTools tools;
    // An installed launcher that the failed build must leave where it is.
    writeFile(test::paths().appsDir + "/Old.app/Contents/Info.plist", "x");
    EXPECT_EQ(buildError(tools.context(), link, Image{}), QStringLiteral("图标生成失败"));
    EXPECT_FALSE(QFile::exists(test::paths().iconPNG(link.id)));
    EXPECT_TRUE(QFile::exists(test::paths().appsDir + "/Old.app/Contents/Info.plist"));
    // Not even the compiler was started, so the icon is checked before any tool runs.
    EXPECT_TRUE(tools.calls().isEmpty());
}

TEST_F(LauncherBuildFailure, AFailedMoveLeavesNoTemporaryFolder)
{
    QDir(test::paths().appsDir).removeRecursively();
    // With a file in place of the folder, the finished bundle has nowhere to go.
    writeFile(test::paths().appsDir, "a file where the launcher folder should be");
    EXPECT_FALSE(buildError(test::context(), link, icon).isEmpty());
    EXPECT_TRUE(test::TempHome::buildFolders().isEmpty());
    QFile::remove(test::paths().appsDir);
}

TEST(LauncherRemoval, AbsentNamesRunNoTool)
{
    test::TempHome::reset();
    test::FakeTools tools;
    removeLauncher(tools.context(), std::nullopt);
    removeLauncher(tools.context(), QString("Nothing.app"));
    // A name that climbs out of the launcher folder must be treated like an absent one.
    removeLauncher(tools.context(), QString("../../etc"));
    EXPECT_TRUE(tools.calls().isEmpty());
}

TEST(LauncherRemoval, UnregistersFirstThenTrashes)
{
    test::TempHome::reset();
    test::FakeTools tools;
    writeFile(test::paths().appsDir + "/X.app/Contents/Info.plist", "x");
    removeLauncher(tools.context(), QString("X.app"));
    // Comparing the whole list also shows that moving the bundle to the Trash takes no further
    // tool.
    EXPECT_EQ(tools.calls(), QStringList{"lsregister -u " + test::paths().appsDir + "/X.app"});
    EXPECT_FALSE(QFile::exists(test::paths().appsDir + "/X.app"));
    EXPECT_TRUE(QFile::exists(test::paths().dataHome + "/Trash/files/X.app/Contents/Info.plist"));
}

TEST(LauncherRemoval, DeletesOutrightWhenTheTrashFails)
{
    test::TempHome::reset();
    test::FakeTools tools;
    // Trash/files cannot be created beneath a plain file, so the move fails and deletion is the
    // way left.
    writeFile(test::paths().dataHome + "/Trash", "a file where the Trash folder should be");
    writeFile(test::paths().appsDir + "/Y.app/Contents/Info.plist", "y");
    removeLauncher(tools.context(), QString("Y.app"));
    EXPECT_EQ(tools.calls().size(), 1) << "unregistered first";
    EXPECT_FALSE(QFile::exists(test::paths().appsDir + "/Y.app"));
}

} // namespace
