/*
 * Tests the store that keeps the list of links and runs its builds and writes in the background.
 * save() returns before the build ends, so the tests wait for a signal of the store or use
 * settle(), and then compare the list in memory with the library file, the launcher folders and
 * the icons. Failures are part of this: a broken icon, a full disk, a name taken by another
 * program, a store destroyed too early. The reordering rule is tested alone, without a store, and
 * the last test also runs the program itself against a local server.
 */
#include "icons/gui_context.h"
#include "icons/icon_render.h"
#include "library/library_change.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "ui/store.h"
#include "support/expect_ok.h"
#include "support/http_server.h"
#include "support/qt_print.h"
#include "support/run_vintari.h"
#include "../icons/image_fixtures.h"
#include "support/settle.h"
#include "support/temp_home.h"

#include <QDir>
#include <QTest>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>

#include <csignal>
#include <sys/resource.h>

using namespace vintari;

namespace {

class LinkStore : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Sets the environment before the application object exists, so nothing in Qt starts with
        // the real home.
        test::TempHome::base();
        ensureGuiApplication();
    }
    void SetUp() override { test::TempHome::reset(); }

    // Saves and waits for the build's completion on the main thread.
    static void saveAndWait(Store& store, const std::optional<WebLink>& original, const QString& name,
                            const QStringList& keywords = {}, const Image& icon = renderIcon(std::nullopt, "x"))
    {
        // Made before save(), so it is connected when the build ends. wait() needs a signal sent
        // after it was called; one sent from inside save() does not end the wait.
        QSignalSpy done(&store, &Store::busyChanged);
        // True only says that the build was started. A build that fails is reported later through
        // errorText(), so this holds for a broken icon too.
        EXPECT_TRUE(store.save(original, name, "https://" + name.toLower() + ".test/", keywords, icon));
        EXPECT_EQ(store.busy(), QStringLiteral("正在生成「") + name + QStringLiteral("」…"));
        ASSERT_TRUE(done.wait(30000));
        EXPECT_FALSE(store.busy());
    }

    // QDir sorts the names by default, so tests can compare them with a list in alphabetical
    // order.
    static QStringList launchers() { return QDir(test::paths().appsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
};

TEST_F(LinkStore, CreationWithoutALibraryMakesTheFolders)
{
    // reset() only empties the base; here the base itself goes, so the store has to make the whole
    // path.
    QDir(test::TempHome::base()).removeRecursively();
    Store store(test::context());
    EXPECT_TRUE(store.links().isEmpty());
    EXPECT_TRUE(QDir(test::paths().appsDir).exists());
    EXPECT_TRUE(QDir(test::paths().iconsDir).exists());
}

TEST_F(LinkStore, SavingANewLinkBuildsInTheBackgroundAndAppends)
{
    test::expectOk(saveLinks(test::paths(), {{"first", "First", "u", std::nullopt, std::nullopt}}));
    Store store(test::context());
    // Waits for the new icon's version, which is raised when a build succeeds.
    QSignalSpy versions(&store, &Store::iconVersionChanged);
    test::expectOk(store.save(std::nullopt, "Example", "https://example.test/", {}, renderIcon(std::nullopt, "Example")));
    EXPECT_EQ(store.links().size(), 1) << "save returns before the build ends";
    ASSERT_TRUE(versions.wait(30000));

    ASSERT_EQ(store.links().size(), 2);
    const WebLink& added = store.links()[1];
    // 36 hexadecimal digits and hyphens, the length of a UUID in text form.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f-]{36}$").match(added.id).hasMatch());
    EXPECT_EQ(added.appName, "Example.app");
    // save() was given an empty list, which is kept as no value at all; that is why the file below
    // must not contain the word.
    EXPECT_FALSE(added.keywords);
    EXPECT_EQ(store.iconVersion(), 1);
    EXPECT_FALSE(store.busy());
    // Memory and disk have to hold the same entries in the same order once the build is done.
    EXPECT_EQ(loadLinks(test::paths()), store.links());
    EXPECT_FALSE(test::readFile(test::paths().dataFile).contains("keywords"));
}

TEST_F(LinkStore, RenamingKeepsPositionAndIdAndLeavesOnlyTheNewLauncher)
{
    Store store(test::context());
    saveAndWait(store, std::nullopt, "A");
    saveAndWait(store, std::nullopt, "B", {"kw"});
    // A copy, since the next save changes this entry in the list and the old id is needed for the
    // comparison.
    const WebLink a = store.links()[0];
    saveAndWait(store, a, "C");
    ASSERT_EQ(store.links().size(), 2);
    EXPECT_EQ(store.links()[0].id, a.id);
    EXPECT_EQ(store.links()[0].name, "C");
    EXPECT_EQ(store.links()[0].appName, "C.app");
    EXPECT_EQ(store.links()[1].keywords, QStringList{"kw"});
    // A.app is gone: a rename builds the new launcher and removes the old one.
    EXPECT_EQ(launchers(), (QStringList{"B.app", "C.app"}));

    // A link deleted while its editor was open comes back at the end.
    const WebLink b = store.links()[1];
    store.deleteLink(b);
    // The entry is no longer in the list, so there is no position to keep; it is appended, with
    // its old id and not a new one.
    saveAndWait(store, b, "B");
    EXPECT_EQ(store.links().last().id, b.id);
}

TEST_F(LinkStore, AFailedBuildOnlySetsTheError)
{
    Store store(test::context());
    saveAndWait(store, std::nullopt, "Ok");
    const QByteArray file = test::readFile(test::paths().dataFile);
    // An image without a raster cannot be drawn, which makes the build fail.
    saveAndWait(store, store.links()[0], "Broken", {}, Image{});
    EXPECT_EQ(store.errorText(), QStringLiteral("图标生成失败"));
    EXPECT_EQ(store.links()[0].name, "Ok");
    // Still the 1 of the first save: a failed build does not raise the version.
    EXPECT_EQ(store.iconVersion(), 1);
    // The file is compared byte by byte, so even a rewrite with changed contents would show.
    EXPECT_EQ(test::readFile(test::paths().dataFile), file);
}

TEST_F(LinkStore, NameTakenComparesLauncherNames)
{
    test::expectOk(saveLinks(test::paths(), {{"1", "My Site", "u", std::nullopt, std::nullopt},
               {"2", "a-b", "u", std::nullopt, std::nullopt},
               {"3", QStringLiteral("未命名"), "u", std::nullopt, std::nullopt}}));
    Store store(test::context());
    // Blanks and tabs around a name do not make it a different one.
    EXPECT_TRUE(store.nameTaken(" My Site\t", std::nullopt));
    // A slash or colon becomes a hyphen in the launcher's name, so "a/b" and "a:b" both meet the
    // saved "a-b".
    EXPECT_TRUE(store.nameTaken("a/b", std::nullopt));
    EXPECT_TRUE(store.nameTaken("a:b", std::nullopt));
    // Letter case does count.
    EXPECT_FALSE(store.nameTaken("my site", std::nullopt));
    // The second argument is the link being edited, which may keep its own name; with the id of
    // another link the same name is taken.
    EXPECT_FALSE(store.nameTaken("My Site", QString("1")));
    EXPECT_TRUE(store.nameTaken("My Site", QString("2")));
    // A blank name falls back to 未命名, which the third entry already has.
    EXPECT_TRUE(store.nameTaken("  ", std::nullopt));
}

// A pasted name loses what would reach files and terminals raw; nothing visible is no name.
TEST_F(LinkStore, NamesAreCleanedAndInvisibleOnesRefused)
{
    Store store(test::context());
    QSignalSpy done(&store, &Store::busyChanged);
    // U+202E reverses the direction of text and \x1b starts a terminal sequence. Just these two
    // characters go; "[0m" is printable and stays, which gives "Clean[0m".
    EXPECT_TRUE(store.save(std::nullopt, QStringLiteral("\u202EClean\x1b[0m"), "https://clean.test/", {},
                           renderIcon(std::nullopt, "C")));
    ASSERT_TRUE(done.wait(30000));
    // The signal may also report the start of the build, so the end is checked by busy() itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.busy(); }, 30000));
    ASSERT_EQ(store.links().size(), 1);
    EXPECT_EQ(store.links()[0].name, "Clean[0m");
    // A zero-width space, a direction mark and a blank leave nothing to see, so save() refuses at
    // once and returns the error instead of setting errorText().
    const Result<> invisible = store.save(std::nullopt, QStringLiteral("\u200B\u202E "), "https://x.test/", {}, Image{});
    ASSERT_FALSE(invisible);
    EXPECT_EQ(describe(invisible.error()), QStringLiteral("请填写名称"));
}

TEST_F(LinkStore, IconsAreCachedSmallUntilASaveOfThatLink)
{
    Store store(test::context());
    saveAndWait(store, std::nullopt, "Icon", {}, renderIcon(std::nullopt, "Icon"));
    const WebLink link = store.links()[0];
    const Image first = store.icon(link);
    EXPECT_LE(first.raster.width(), Store::cachedIconPixels);
    // Read at full size and not from the small cached copy; saving a link again from the small one
    // would lose detail each time.
    EXPECT_EQ(store.fullIcon(link).raster.width(), 1024) << "a re-save keeps the full-quality icon";

    // With the file gone, the icon can only come from memory; equal cache keys mean that both
    // share the same image data.
    QFile::remove(test::paths().iconPNG(link.id));
    EXPECT_EQ(store.icon(link).raster.cacheKey(), first.raster.cacheKey()) << "no disk read once cached";

    const Image blue = imageFromBitmap([] {
        QImage i(64, 64, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::blue);
        return i;
    }());
    saveAndWait(store, link, "Icon", {}, renderIcon(blue, "Icon"));
    // The middle pixel is blue only if the save dropped the old cached icon.
    EXPECT_EQ(store.icon(link).raster.pixelColor(Store::cachedIconPixels / 2, Store::cachedIconPixels / 2), QColor(Qt::blue));

    // Neither the list nor the icon folder knows this id, so the store has to draw something
    // itself.
    const WebLink missing{"no-file", "Z", "u", std::nullopt, std::nullopt};
    EXPECT_FALSE(store.icon(missing).raster.isNull()) << "a letter icon";
}

// While nothing can be written (the disk full, the folder closed), a delete or a save from the
// window fails with the reason and leaves every launcher, entry and icon as it was.
TEST_F(LinkStore, ALibraryThatCannotBeSavedKeepsItsLaunchers)
{
    Store store(test::context());
    saveAndWait(store, std::nullopt, "Kept");
    const QStringList entries = QDir(test::paths().dataHome + "/applications").entryList(QDir::Files);
    const QString icon = test::paths().iconPNG(store.links()[0].id);
    ASSERT_TRUE(QFile::exists(icon));

    // A write beyond the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Only the soft limit drops to one byte. The hard limit stays as it was, because without
    // privileges it could not be raised again.
    const rlimit nothing{1, before.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &nothing), 0);
    store.deleteLink(store.links()[0]);
    // Kept in a variable: an ASSERT here would leave the test with the limit still on, and later
    // tests could write nothing.
    const bool settled = test::settle(store);
    QSignalSpy done(&store, &Store::busyChanged);
    const Result<> started = store.save(std::nullopt, "New", "https://new.test/", {}, renderIcon(std::nullopt, "N"));
    const bool built = started && done.wait(30000);
    // From here on files can be written again, so the checks may return early.
    setrlimit(RLIMIT_FSIZE, &before);
    ASSERT_TRUE(settled && built);

    EXPECT_TRUE(store.errorText().has_value());
    EXPECT_EQ(store.links().size(), 1) << "the row comes back to the list";
    EXPECT_EQ(launchers(), QStringList{"Kept.app"});
    EXPECT_EQ(QDir(test::paths().dataHome + "/applications").entryList(QDir::Files), entries);
    EXPECT_TRUE(QFile::exists(icon));
    // The launcher was not moved to the trash and back; the trash folder was never made.
    EXPECT_FALSE(QDir(test::paths().dataHome + "/Trash/files").exists());
    ASSERT_EQ(loadLinks(test::paths()).size(), 1);
    EXPECT_EQ(loadLinks(test::paths())[0].name, "Kept");
}

TEST_F(LinkStore, DeleteAndMoveRewriteTheFile)
{
    // The first and the last entry share the id "1", so one delete has to remove two of the four.
    test::expectOk(saveLinks(test::paths(), {{"1", "One", "u", std::nullopt, std::nullopt},
               {"2", "Two", "u", std::nullopt, std::nullopt},
               {"3", "Three", "u", std::nullopt, std::nullopt},
               {"1", "One again", "u", std::nullopt, std::nullopt}}));
    // Nothing was built for these entries, so the icon file that the delete should remove is made
    // by hand.
    test::writeFile(test::paths().iconPNG("1"), "png");
    Store store(test::context());
    store.deleteLink(store.links()[0]);
    EXPECT_EQ(store.links().size(), 2) << "the list changes at once";
    ASSERT_TRUE(test::settle(store));
    EXPECT_FALSE(QFile::exists(test::paths().iconPNG("1")));
    EXPECT_EQ(loadLinks(test::paths()).size(), 2) << "every entry with that id leaves";

    // The target counts places in the list before the move: with Two and Three left, 2 is the end,
    // so Two goes behind Three.
    store.move({0}, 2);
    ASSERT_TRUE(test::settle(store));
    EXPECT_EQ(loadLinks(test::paths())[0].name, "Three");
    EXPECT_EQ(loadLinks(test::paths())[1].name, "Two");
}

TEST_F(LinkStore, ANameTakenOnDiskMeanwhileIsRefusedWithoutTouchingALauncher)
{
    Store store(test::context());
    // Another program saved "Taken" a moment ago; the window has not reloaded yet.
    test::expectOk(saveLinks(test::paths(), {{"other", "Taken", "https://other.test/", QStringLiteral("Taken.app"), std::nullopt}}));
    QSignalSpy errors(&store, &Store::errorTextChanged);
    // Accepted, since the store's own list does not hold the name yet; the file is compared later,
    // in the background.
    EXPECT_TRUE(store.save(std::nullopt, " Taken", "https://mine.test/", {}, renderIcon(std::nullopt, "T")));
    ASSERT_TRUE(test::settle(store));
    EXPECT_EQ(store.errorText(), QStringLiteral("已经有同名的网址了"));
    // The other program's entry was written without a launcher, so any folder found here would
    // come from this save.
    EXPECT_TRUE(launchers().isEmpty()) << "no launcher was built or trashed";
    EXPECT_EQ(loadLinks(test::paths()).size(), 1);
}

TEST_F(LinkStore, ErrorsQueueAndWaitForTheEditorToClose)
{
    test::writeFile(test::paths().dataFile, "{ broken");
    Store store(test::context());
    EXPECT_TRUE(store.errorText()->startsWith(QStringLiteral("资料库文件无法读取，已另存为 "))) << "told once, at start";
    store.setErrorText(std::nullopt);
    store.setEditing(EditTarget::newLink());
    // Both failures have to arrive while the editor counts as open, so they are queued one behind
    // the other.
    const Image bad; // nothing to draw: every build fails
    test::expectOk(store.save(std::nullopt, "A", "https://a.test/", {}, bad));
    test::expectOk(store.save(std::nullopt, "B", "https://b.test/", {}, bad));
    EXPECT_EQ(store.pending(), 2);
    ASSERT_TRUE(test::settle(store));
    EXPECT_FALSE(store.errorText()) << "no alert over the open editor";
    store.setEditing(std::nullopt);
    // Closing the editor lets the first waiting error through.
    EXPECT_EQ(store.errorText(), QStringLiteral("图标生成失败"));
    // Dismissing one error brings up the next; after the second the queue is empty.
    store.setErrorText(std::nullopt);
    EXPECT_EQ(store.errorText(), QStringLiteral("图标生成失败")) << "the second build's error is not dropped";
    store.setErrorText(std::nullopt);
    EXPECT_FALSE(store.errorText());
}

TEST_F(LinkStore, AStoreGoneRightAfterSaveStillLeavesTheLinkAndItsLauncher)
{
    {
        Store store(test::context());
        test::expectOk(store.save(std::nullopt, "Quick", "https://quick.test/", {}, renderIcon(std::nullopt, "Q")));
    } // as when the window quits at once
    // The build runs on the pool and has to finish without the store that started it.
    QThreadPool::globalInstance()->waitForDone();
    ASSERT_EQ(loadLinks(test::paths()).size(), 1);
    EXPECT_EQ(loadLinks(test::paths())[0].appName, "Quick.app");
    EXPECT_EQ(launchers(), QStringList{"Quick.app"}) << "no orphan, no missing launcher";
}

// Checks the reordering rule: the target is a gap counted before anything is taken out, and moved
// entries keep their order among themselves.
TEST(MoveEntries, ListReorderingRule)
{
    auto names = [](const QList<WebLink>& l) {
        QStringList n;
        for (const WebLink& w : l)
            n << w.name;
        return n.join("");
    };
    const QList<WebLink> abcd = {{"a", "a", "", {}, {}}, {"b", "b", "", {}, {}}, {"c", "c", "", {}, {}}, {"d", "d", "", {}, {}}};
    // {0, 2} to 4: without a and c there is "bd", and both go behind it, "bdac". {1, 3} to 1: b
    // and d go in after a, "abdc". {2} to 1 puts c before b, "acbd".
    const std::tuple<QList<int>, int, QString> rows[] = {
        {{0}, 4, "bcda"}, {{0}, 0, "abcd"}, {{3}, 0, "dabc"}, {{0, 2}, 4, "bdac"}, {{1, 3}, 1, "abdc"}, {{2}, 1, "acbd"},
    };
    for (const auto& [from, to, expected] : rows) {
        QList<WebLink> list = abcd;
        moveEntries(list, from, to);
        EXPECT_EQ(names(list), expected) << to;
    }
}

} // namespace

namespace {

// A launcher built with letters while its site was down gets the site's icon when the window
// next starts and the site answers; a link whose letters the user chose is left alone.
TEST_F(LinkStore, LettersThatStoodInGiveWayToTheSiteIconAtStart)
{
    test::HttpServer server;
    // Read by the server and set by the test, to bring the site up between two starts of the
    // store.
    std::atomic<bool> up{false};
    test::serveSiteThatComesUp(server, up, test::pngOf(128, 128, QColor(20, 120, 220)));
    server.start();
    test::RunOptions offline;
    // The site is down, so both imports still succeed, but with letters as their icon.
    ASSERT_EQ(test::runVintari({"--import", "Down", server.url("/")}, offline).status, 0);
    ASSERT_EQ(test::runVintari({"--import", "Chosen", server.url("/")}, offline).status, 0);
    const QList<WebLink> links = loadLinks(test::paths());
    ASSERT_EQ(links.size(), 2);
    {
        // The user saves "Chosen" with letters of their choice: it is never replaced.
        Store store(test::context());
        // A new store tries to fetch missing site icons by itself. That attempt must end, while
        // the site is still down, before the user's save.
        ASSERT_TRUE(test::settle(store));
        ASSERT_TRUE(store.save(links[1], "Chosen", links[1].url, {}, renderIcon(std::nullopt, "Chosen")));
        ASSERT_TRUE(test::settle(store));
    }
    // The middle of the 1024-pixel icon, noted before the site answers, to show later that this
    // file did not change.
    const QColor letters = QImage(test::paths().iconPNG(links[1].id)).pixelColor(512, 512);

    up = true;
    Store store(test::context());
    // The fetch starts in the constructor, so the store is busy before the event loop has run.
    EXPECT_EQ(store.busy(), QStringLiteral("正在取回网站图标…"));
    ASSERT_TRUE(test::settle(store));
    // The colour that the site's icon is filled with, so the letters were replaced.
    EXPECT_EQ(QImage(test::paths().iconPNG(links[0].id)).pixelColor(512, 512), QColor(20, 120, 220));
    EXPECT_EQ(QImage(test::paths().iconPNG(links[1].id)).pixelColor(512, 512), letters);
    EXPECT_FALSE(store.busy());
}

} // namespace
