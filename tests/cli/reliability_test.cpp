// The command line under concurrency, full disks and failing tools: nothing lost, nothing
// reported as success that was not.
#include "../icons/image_fixtures.h"
#include "platform/plist_dict.h"
#include "library/library_change.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "support/temp_home.h"
#include "support/platform_text.h"
#include "support/run_vintari.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>
#include <sys/resource.h>
#include <utime.h>

using namespace vintari;

namespace {

constexpr uid_t nobody = 65534;
uid_t ownerOfTree = 0;

using Outcome = test::Ran;

// Options under which every file write past `fileSizeLimit` bytes fails in the child, the way a
// full disk does; none for 0.
test::RunOptions fileSizeLimited(qint64 fileSizeLimit)
{
    test::RunOptions options;
    if (fileSizeLimit > 0)
        options.inChild = [fileSizeLimit] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        };
    return options;
}

QProcess* start(const QStringList& args) { return test::startVintari(args); }
Outcome finish(QProcess* p) { return test::finishVintari(p); }
Outcome vintari(const QStringList& args, qint64 fileSizeLimit = 0) { return test::runVintari(args, fileSizeLimited(fileSizeLimit)); }

void ownTree(const QString& root, uid_t user)
{
    const auto own = [](const char* path, const struct stat*, int, FTW*) {
        return lchown(path, ownerOfTree, ownerOfTree);
    };
    ownerOfTree = user;
    ASSERT_EQ(nftw(QFile::encodeName(root).constData(), own, 16, FTW_PHYS), 0) << root.toStdString();
}

// `vintari` run by a user who may not create files in the library's folder (its owner made it
// read-only). As root, which no mode stops, the child runs as nobody, who owns the rest.
Outcome vintariWithReadOnlyLibraryFolder(const QStringList& args)
{
    const bool root = geteuid() == 0;
    const QStringList trees{test::TempHome::base(), qEnvironmentVariable("TMPDIR")};
    if (root)
        for (const QString& tree : trees)
            ownTree(tree, nobody);
    const QByteArray support = QFile::encodeName(test::paths().supportDir);
    EXPECT_EQ(chmod(support.constData(), 0555), 0);
    test::RunOptions options;
    if (root)
        options.inChild = [] {
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
                _exit(99);
        };
    const Outcome r = test::runVintari(args, options);
    EXPECT_EQ(chmod(support.constData(), 0700), 0);
    if (root)
        for (const QString& tree : trees)
            ownTree(tree, 0);
    return r;
}

class Reliability : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::TempHome::reset();
        icon_ = test::TempHome::base() + "/icon-fixture.png";
        test::writeFile(icon_, test::pngOf(64, 64, QColor(30, 120, 60)));
    }

    QString icon_;

    // One and Two imported, their launchers older than the sweep's minute: the library file.
    QByteArray twoOldLaunchers()
    {
        const utimbuf longAgo{0, 0};
        for (const char* name : {"One", "Two"})
            if (vintari({"--import", name, QStringLiteral("https://%1.test/").arg(QString::fromLatin1(name).toLower()), icon_}).status != 0)
                return {};
        for (const QString& name : launchers())
            if (utime(QFile::encodeName(test::paths().appsDir + '/' + name).constData(), &longAgo) != 0)
                return {};
        return test::readFile(test::paths().dataFile);
    }

    static QStringList launchers() { return QDir(test::paths().appsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
    static QStringList desktopEntries()
    {
        return QDir(test::paths().dataHome + "/applications").entryList({"*.desktop"}, QDir::Files);
    }
};

TEST_F(Reliability, ParallelImportsLoseNothingAndEveryProcessEndsCleanly)
{
    constexpr int perRound = 10;
    for (int round = 0; round < 5; ++round) {
        QList<QProcess*> running;
        for (int i = 0; i < perRound; ++i)
            running << start({"--import", QStringLiteral("站点%1-%2").arg(round).arg(i), "https://example.test/", icon_});
        for (QProcess* p : running) {
            const Outcome r = finish(p);
            EXPECT_EQ(r.exit, QProcess::NormalExit) << r.err.toStdString();
            EXPECT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
            EXPECT_TRUE(r.out.startsWith(QStringLiteral("✓ "))) << r.out.toStdString();
        }
        const int expected = perRound * (round + 1);
        EXPECT_EQ(loadLinks(test::paths()).size(), expected) << "round " << round;
        EXPECT_EQ(launchers().size(), expected);
        EXPECT_EQ(desktopEntries().size(), expected);
    }
    EXPECT_TRUE(test::TempHome::buildFolders().isEmpty()) << "no build folder is left behind";
}

TEST_F(Reliability, ParallelImportsOfOneNameMakeOneLink)
{
    QList<QProcess*> running;
    for (int i = 0; i < 4; ++i)
        running << start({"--import", "Same", QStringLiteral("https://example.test/%1").arg(i), icon_});
    for (QProcess* p : running)
        EXPECT_EQ(finish(p).status, 0);
    ASSERT_EQ(loadLinks(test::paths()).size(), 1);
    EXPECT_EQ(launchers(), QStringList{"Same.app"});
    EXPECT_EQ(desktopEntries().size(), 1);
}

TEST_F(Reliability, AFullDiskDuringTheSaveKeepsThePreviousLibraryAndFails)
{
    // A library bigger than the child may write: the launcher fits, the new library does not.
    QList<WebLink> many;
    for (int i = 0; i < 3000; ++i)
        many << WebLink{QStringLiteral("id-%1").arg(i), QStringLiteral("Link %1").arg(i), "https://example.test/",
                        std::nullopt, std::nullopt};
    ASSERT_TRUE(saveLinks(test::paths(), many));
    const QByteArray before = test::readFile(test::paths().dataFile);
    ASSERT_GT(before.size(), 200000);

    const Outcome r = vintari({"--import", "New", "https://example.test/", icon_}, 200000);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("✗ New: "))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("✓")));
    EXPECT_FALSE(r.err.isEmpty()) << "the reason reaches standard error";
    EXPECT_EQ(test::readFile(test::paths().dataFile), before) << "the previous library is intact";
}

TEST_F(Reliability, FailuresEndWithStatusOne)
{
    // A file where the launcher folder should be: the build cannot put its launcher in place.
    QDir(test::paths().appsDir).removeRecursively();
    test::writeFile(test::paths().appsDir, "not a folder");
    Outcome r = vintari({"--import", "Blocked", "https://example.test/", icon_});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("✗ Blocked: "))) << r.out.toStdString();
    EXPECT_TRUE(loadLinks(test::paths()).isEmpty());
    EXPECT_TRUE(QDir(test::paths().iconsDir).isEmpty()) << "a failed build leaves no icon file";

    r = vintari({"--self-icon", test::TempHome::base() + "/no/such/folder/icon.png"});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.err.isEmpty());
}

TEST_F(Reliability, KeywordsFailWhenTheLauncherCannotBeUpdated)
{
    ASSERT_EQ(vintari({"--import", "Site", "https://example.test/", icon_}).status, 0);
    test::writeFile(test::paths().appsDir + "/Site.app/Contents/Info.plist", "not a property list");
    const Outcome r = vintari({"--keywords", "Site", "new words"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("✗ Site: "))) << r.out.toStdString();
    EXPECT_EQ(loadLinks(test::paths())[0].keywords, (QStringList{"new", "words"})) << "the library change itself stands";
}

TEST_F(Reliability, AnUnreadableLibraryIsKeptAsideAndTheUserIsTold)
{
    test::writeFile(test::paths().dataFile, "{ broken");
    const Outcome r = vintari({"--import", "Kept", "https://example.test/", icon_});
    EXPECT_EQ(r.status, 0);
    const QStringList aside = QDir(test::paths().supportDir).entryList({"links.json.unreadable-*"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(r.err.contains(aside[0])) << r.err.toStdString();
}

TEST_F(Reliability, SyncMovesOldOrphanLaunchersToTheTrash)
{
    ASSERT_EQ(vintari({"--import", "Orphan", "https://example.test/", icon_}).status, 0);
    ASSERT_EQ(vintari({"--import", "Young", "https://example.test/", icon_}).status, 0);
    ASSERT_EQ(vintari({"--import", "Kept", "https://example.test/", icon_}).status, 0);
    // As if the imports of Orphan and Young had been killed before their saves.
    QList<WebLink> links = loadLinks(test::paths());
    links.removeIf([](const WebLink& l) { return l.name != "Kept"; });
    ASSERT_TRUE(saveLinks(test::paths(), links));
    const QByteArray old = QFile::encodeName(test::paths().appsDir + "/Orphan.app");
    const utimbuf longAgo{0, 0};
    ASSERT_EQ(utime(old.constData(), &longAgo), 0);

    const Outcome r = vintari({"--sync-keywords"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(launchers(), (QStringList{"Kept.app", "Young.app"})) << "a launcher under a minute old may be saved yet";
    EXPECT_TRUE(QFileInfo::exists(test::paths().dataHome + "/Trash/files/Orphan.app")) << "recoverable";
    EXPECT_EQ(desktopEntries().size(), 2);
    EXPECT_TRUE(r.err.contains("Orphan.app"));
}

TEST_F(Reliability, RepeatedImportsEndNormally)
{
    // Sequential runs catch a racy exit path that parallel load may hide.
    int abnormal = 0;
    for (int i = 0; i < 60; ++i) {
        const Outcome r = vintari({"--import", QStringLiteral("N%1").arg(i % 3), "https://example.test/", icon_});
        abnormal += r.exit != QProcess::NormalExit || r.status != 0;
    }
    EXPECT_EQ(abnormal, 0);
}

// A damaged library never costs a launcher: the last good library comes back from its
// backup, and without one the launchers the damaged file names stay where they are.
TEST_F(Reliability, ADamagedLibraryIsRestoredFromItsBackupAndNoLauncherIsSwept)
{
    const QByteArray good = twoOldLaunchers();
    ASSERT_FALSE(good.isEmpty());
    test::writeFile(test::paths().dataFile, good.left(good.size() / 2));

    Outcome r = vintari({"--sync-keywords"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("恢复"))) << r.err.toStdString();
    EXPECT_EQ(loadLinks(test::paths()).size(), 2);
    EXPECT_EQ(test::readFile(test::paths().dataFile), good) << "the restored library is on disk again";
    EXPECT_EQ(launchers(), (QStringList{"One.app", "Two.app"}));
    EXPECT_EQ(QDir(test::paths().supportDir).entryList({"links.json.unreadable-*"}).size(), 1);

    // No backup at all: the library starts empty, but the damaged file still names both links.
    QDir(test::paths().backupsDir).removeRecursively();
    test::writeFile(test::paths().dataFile, "{" + good.mid(1));
    r = vintari({"--sync-keywords"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(loadLinks(test::paths()).isEmpty());
    EXPECT_EQ(launchers(), (QStringList{"One.app", "Two.app"})) << r.err.toStdString();
    EXPECT_FALSE(QDir(test::paths().dataHome + "/Trash/files").exists());
}

// What killed builds leave (a build folder, an icon nobody saved) goes at the next sweep; a
// build folder that a running build holds, and anything recent, stays.
TEST_F(Reliability, TheSweepRemovesWhatKilledBuildsLeft)
{
    ASSERT_EQ(vintari({"--import", "Kept", "https://kept.test/", icon_}).status, 0);
    const utimbuf longAgo{0, 0};
    const auto aged = [&](const QString& path) {
        return utime(QFile::encodeName(path).constData(), &longAgo) == 0;
    };
    const QString stale = test::paths().buildsDir + "/stale", held = test::paths().buildsDir + "/held",
                  fresh = test::paths().buildsDir + "/fresh";
    for (const QString& folder : {stale, held, fresh})
        test::writeFile(folder + "/Site.app/Contents/Info.plist", "x");
    ASSERT_TRUE(aged(stale) && aged(held));
    const int lock = open(QFile::encodeName(held).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    const QString orphanIcon = test::paths().iconsDir + "/00000000-0000-4000-8000-000000000001.png";
    test::writeFile(orphanIcon, test::pngOf(8, 8, Qt::red));
    ASSERT_TRUE(aged(orphanIcon));
    const QString keptIcon = test::paths().iconPNG(loadLinks(test::paths())[0].id);
    ASSERT_TRUE(aged(keptIcon));

    const Outcome r = vintari({"--sync-keywords"});
    close(lock);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(held)) << "a running build's folder";
    EXPECT_TRUE(QFileInfo::exists(fresh)) << "a build that has not taken its lock yet";
    EXPECT_FALSE(QFileInfo::exists(orphanIcon));
    EXPECT_TRUE(QFileInfo::exists(keptIcon));
    EXPECT_TRUE(r.err.contains(orphanIcon)) << r.err.toStdString();
}

TEST_F(Reliability, AnExportThatCannotBeWrittenFailsAndLeavesTheOldFile)
{
    ASSERT_EQ(vintari({"--import", "Site", "https://site.test/", icon_}).status, 0);
    const QString exported = test::TempHome::base() + "/bookmarks.html";
    test::writeFile(exported, "the earlier export");
    const Outcome r = vintari({"--export-bookmarks", exported}, 300);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("✗ "))) << r.out.toStdString();
    EXPECT_FALSE(r.err.isEmpty());
    EXPECT_EQ(test::readFile(exported), "the earlier export");
    EXPECT_EQ(QDir(test::TempHome::base()).entryList({"bookmarks.html*"}), QStringList{"bookmarks.html"})
        << "no partial file beside it";
}

// A lock file that cannot be written is the disk's fault, and says so; "in use" is kept for a
// lock a live program holds.
TEST_F(Reliability, ALockThatCannotBeWrittenIsNotBlamedOnAnotherProgram)
{
    ASSERT_EQ(vintari({"--import", "Site", "https://site.test/", icon_}).status, 0);
    const Outcome r = vintari({"--keywords", "Site", "a b"}, 1);
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.err.contains(QStringLiteral("另一个程序"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("File too large"))) << r.err.toStdString();
}

TEST_F(Reliability, AnUnusableIconFileIsNamedAndTheImportGoesOn)
{
    const QString missing = test::TempHome::base() + "/missing.png";
    const QString notImage = test::TempHome::base() + "/notes.png";
    test::writeFile(notImage, "just text");
    // A 16-bit PNG cut short: said in our words only, never in the PNG library's own.
    const QString cut = test::TempHome::base() + "/cut.png";
    const QByteArray header = QByteArray::fromHex("00000020" "00000020" "10" "06" "000000"); // 32 × 32, 16-bit RGBA
    const QByteArray rows = QByteArray(1 + 32 * 8, '\0').repeated(16); // half the rows
    test::writeFile(cut, QByteArray("\x89PNG\r\n\x1a\n", 8) + test::pngChunk("IHDR", header)
                             + test::pngChunk("IDAT", qCompress(rows).mid(4)) + test::pngChunk("IEND", {}));
    for (const QString& icon : {missing, notImage, cut}) {
        const Outcome r = vintari({"--import", "Site", "https://site.test/", icon});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(icon)) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("libpng")) << r.err.toStdString();
    }
}

// A library that cannot be saved: --remove and --import fail and leave every launcher,
// desktop entry, icon and the Trash as they were.
TEST_F(Reliability, ACommandOnALibraryThatCannotBeSavedChangesNothing)
{
    ASSERT_EQ(vintari({"--import", "One", "https://one.test/", icon_}).status, 0);
    const QStringList entries = desktopEntries();
    const QStringList icons = QDir(test::paths().iconsDir).entryList(QDir::Files);
    const QByteArray library = test::readFile(test::paths().dataFile);

    Outcome r = vintariWithReadOnlyLibraryFolder({"--remove", "One"});
    EXPECT_EQ(r.status, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("✗ One: "))) << r.out.toStdString();
    r = vintariWithReadOnlyLibraryFolder({"--import", "Two", "https://two.test/", icon_});
    EXPECT_EQ(r.status, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("✗ Two: "))) << r.out.toStdString();

    EXPECT_EQ(launchers(), QStringList{"One.app"});
    EXPECT_EQ(desktopEntries(), entries);
    EXPECT_EQ(QDir(test::paths().iconsDir).entryList(QDir::Files), icons);
    EXPECT_EQ(test::readFile(test::paths().dataFile), library);
    EXPECT_FALSE(QDir(test::paths().dataHome + "/Trash/files").exists()) << "nothing went to the Trash";
}

// Whatever a hand-edited library or a browser holds, each printed line stays one line of
// plain fields: control and direction characters are shown escaped.
TEST_F(Reliability, PrintedFieldsNeverBreakTheirLines)
{
    ASSERT_TRUE(saveLinks(test::paths(), {WebLink{"id-1", "Tab\tName\nNext\x1b[2J", "https://a.test/\x07\u202Eexe", std::nullopt,
                                   QStringList{"k\x1b]0;title\x07"}}}));
    const Outcome r = vintari({"--list"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Tab\\tName\\nNext\\u{001B}[2J\thttps://a.test/\\u{0007}\\u{202E}exe\t"
                                    "k\\u{001B}]0;title\\u{0007}\n"));

    const QString bookmarks = test::TempHome::base() + "/bookmarks.html";
    test::writeFile(bookmarks, "<DL><p><DT><A HREF=\"javascript:\x1b[2Jalert(1)\x07\"></A></DL>");
    const Outcome imported = vintari({"--import-bookmarks", bookmarks});
    EXPECT_FALSE(imported.out.contains(QChar(0x1b)) || imported.out.contains(QChar(0x07))) << imported.out.toStdString();
    EXPECT_TRUE(imported.out.contains(QStringLiteral("\\u{001B}"))) << imported.out.toStdString();
}

// --import stores a name cleaned; --remove finds it by the same name as typed.
TEST_F(Reliability, RemoveFindsANameAsImportStoredIt)
{
    ASSERT_EQ(vintari({"--import", "Two\nLines", "https://two.test/", icon_}).status, 0);
    const Outcome r = vintari({"--remove", "Two\nLines"});
    EXPECT_EQ(r.status, 0) << r.out.toStdString();
    EXPECT_TRUE(loadLinks(test::paths()).isEmpty());
}

// A library cut short may still name a launcher whose appName it lost (its backup is older
// and knows only One); a library of which nothing could be read, with every backup damaged,
// may name any launcher. No launcher is swept in either case.
TEST_F(Reliability, TheSweepSparesWhatADamagedLibraryMayName)
{
    const QByteArray good = twoOldLaunchers();
    ASSERT_FALSE(good.isEmpty());
    const QStringList backups = QDir(test::paths().backupsDir).entryList(QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    const QString backup = test::paths().backupsDir + '/' + backups[0];

    test::writeFile(backup, encodeLinks({loadLinks(test::paths()).first()}));
    test::writeFile(test::paths().dataFile, good.left(good.lastIndexOf("\"Two\"") + 5));
    Outcome r = vintari({"--sync-keywords"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(loadLinks(test::paths()).size(), 1) << "One came back from the backup";
    EXPECT_EQ(launchers(), (QStringList{"One.app", "Two.app"})) << r.err.toStdString();

    test::writeFile(backup, "{ damaged");
    test::writeFile(test::paths().dataFile, QByteArray("\x00\x01 nothing readable"));
    r = vintari({"--sync-keywords"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(loadLinks(test::paths()).isEmpty());
    EXPECT_EQ(launchers(), (QStringList{"One.app", "Two.app"})) << r.err.toStdString();
}

// Names reach terminals and desktop entries: control and direction-override characters go,
// and a name with nothing visible left is refused.
TEST_F(Reliability, NamesAreCleanedAndInvisibleOnesRefused)
{
    const QString hostile = QStringLiteral("a\x1b[31mb\tc\u202Egnp.exe");
    Outcome r = vintari({"--import", hostile, "https://site.test/", icon_});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString clean = QStringLiteral("a[31mb cgnp.exe");
    EXPECT_EQ(loadLinks(test::paths())[0].name, clean);
    EXPECT_FALSE(r.out.contains(QChar(0x1b)));
    const QString entry = QString::fromUtf8(test::readFile(test::paths().dataHome + "/applications/" + desktopEntries()[0]));
    EXPECT_TRUE(entry.contains("\nName=" + clean + "\n")) << entry.toStdString();

    for (const QString& invisible : {QStringLiteral(""), QStringLiteral("   "), QStringLiteral("\t\n"),
                                     QStringLiteral("\u202E\u200B")}) {
        r = vintari({"--import", invisible, "https://other.test/", icon_});
        EXPECT_EQ(r.status, 1) << invisible.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    EXPECT_EQ(loadLinks(test::paths()).size(), 1);
}

} // namespace
