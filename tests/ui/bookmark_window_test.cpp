/*
 * Drives bookmark import and export through the window, or through the import dialog alone, with a
 * local HTTP server standing in for the bookmarked sites. A test first prepares the answers for
 * the file panel and the alerts, then clicks, then waits on the event loop, because imports and
 * writes end later than the click that starts them. Results are read from the dialog's labels,
 * from the store's list and from the saved library. The server can hold back some of its sites,
 * which lets a test press Cancel while imports are still running.
 */
#include "../icons/image_fixtures.h"
#include "library/library_change.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "ui/store.h"
#include "support/expect_ok.h"
#include "support/browser_files.h"
#include "support/http_server.h"
#include "support/settle.h"
#include "support/temp_home.h"
#include "support/window_fixture.h"
#include "ui/bookmark_import_dialog.h"
#include "ui/content_view.h"
#include "ui/dialogs.h"
#include "ui/kitelane_app.h"

#include <httplib.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QTreeWidget>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using namespace vintari;

namespace {

class BookmarkWindow : public test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The wait has an end: 400 rounds of 25 ms are ten seconds, after which a held site
        // answers even if the test never releases it.
        server.http().Get(R"(/s(\d+)/)", [this](const httplib::Request& req, httplib::Response& res) {
            // Sites from 10 on answer only when the test lets them.
            if (std::stoi(req.matches[1]) >= 10)
                for (int i = 0; i < 400 && !release; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(25));
            // The page names its icon by a relative address, so /s1/ leads to /s1/i.png, which the
            // next handler serves.
            res.set_content("<link rel=icon href=i.png>", "text/html");
        });
        server.http().Get(R"(/s\d+/i.png)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(test::pngOf(16, 16, QColor(20, 90, 200)).toStdString(), "image/png");
        });
        server.start();
    }
    // Lets go of handlers that still wait, so the end of a test is not held up by their ten
    // seconds.
    void TearDown() override { release = true; }

    // A bookmark file: "Work" holds sites 1 and 2, then site 3 at the top, then the slow ones.
    QString bookmarkFile(int slow = 0)
    {
        QByteArray html = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><H3>Work</H3>\n<DL><p>\n";
        html += "<DT><A HREF=\"" + server.url("/s1/").toUtf8() + "\">Wiki</A>\n";
        html += "<DT><A HREF=\"" + server.url("/s2/").toUtf8() + "\">Tracker</A>\n</DL><p>\n";
        html += "<DT><A HREF=\"" + server.url("/s3/").toUtf8() + "\">News</A>\n";
        // Not a web address: the dialog lists it, but it does not count among the bookmarks that
        // can be imported.
        html += "<DT><A HREF=\"mailto:a@b.test\">Mail</A>\n";
        // Numbering starts at 10 because the handler holds sites from there on: slow = 12 gives
        // /s10/ to /s21/, and 15 importable bookmarks with the three quick ones.
        for (int i = 0; i < slow; ++i)
            html += "<DT><A HREF=\"" + server.url(QStringLiteral("/s%1/").arg(10 + i)).toUtf8() + "\">Slow " + QByteArray::number(i) + "</A>\n";
        html += "</DL>\n";
        const QString path = test::TempHome::base() + "/bookmarks.html";
        test::writeFile(path, html);
        return path;
    }

    // Opens the import dialog the way a user does, by the button. Returns null when no dialog
    // appears in time, so callers assert the result before they use it.
    static BookmarkImportDialog* openDialog(KitelaneApp& app, const QString& path)
    {
        // Has to come before the click, which is what asks for the file.
        FileDialog::setNextFileName(path);
        app.content().findChild<QPushButton*>("importBookmarks")->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return app.content().bookmarkDialog() != nullptr; }));
        return app.content().bookmarkDialog();
    }

    static QTreeWidgetItem* find(QTreeWidget* tree, const QString& text)
    {
        // Bookmarks sit inside folders, so the search goes below the top level; without a match
        // the result is null.
        const auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return items.isEmpty() ? nullptr : items.first();
    }

    test::HttpServer server;
    // Atomic because the server's handlers read it while the test's thread sets it.
    std::atomic<bool> release{false};
};

// Follows one import from the first check mark to the undo of its undo, comparing the dialog, the
// list, the saved file and the launcher folders on the way.
TEST_F(BookmarkWindow, ChosenBookmarksBecomeLinksAndTheListFills)
{
    // Its address matches none of the bookmarks, which is why the counts below expect 0 to be
    // skipped.
    test::expectOk(saveLinks(test::paths(), {{"kept", "Kept", "https://kept.test/", std::nullopt, std::nullopt}}));
    auto app = start();
    BookmarkImportDialog* dialog = openDialog(*app, bookmarkFile());
    ASSERT_TRUE(dialog);
    auto* tree = dialog->findChild<QTreeWidget*>("tree");
    auto* count = dialog->findChild<QLabel*>("count");
    // Nothing is chosen at first: hundreds of launchers would flood the desktop's search.
    EXPECT_EQ(count->text(), QStringLiteral("共 3 个书签可以导入，还没有选择"));
    EXPECT_FALSE(dialog->findChild<QPushButton*>("import")->isEnabled());
    // Measured before the import fills the status line, for the comparison after it.
    const int width = dialog->width();
    // Every button has its mnemonic.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        EXPECT_FALSE(QKeySequence::mnemonic(button->text()).isEmpty()) << button->text().toStdString();
    dialog->findChild<QPushButton*>("selectAll")->click();
    EXPECT_EQ(count->text(), QStringLiteral("已选 3 个书签，其中 0 个会跳过")) << "mailto: is shown but not chosen";
    EXPECT_EQ(find(tree, "Mail")->checkState(0), Qt::Unchecked);

    // A folder checks its children; the search hides what does not match.
    find(tree, "Work")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(find(tree, "Wiki")->checkState(0), Qt::Unchecked);
    // Unchecking Work took Wiki and Tracker with it: 3 − 2 leaves News.
    EXPECT_EQ(count->text(), QStringLiteral("已选 1 个书签，其中 0 个会跳过"));
    // Wiki and News are chosen from here on, so the import has to add 2.
    find(tree, "Wiki")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(find(tree, "Work")->checkState(0), Qt::PartiallyChecked);
    dialog->findChild<QLineEdit*>("search")->setText("trac");
    EXPECT_FALSE(find(tree, "Tracker")->isHidden());
    EXPECT_TRUE(find(tree, "News")->isHidden());
    // A folder stays visible while something in it matches; hiding Work would hide Tracker too.
    EXPECT_FALSE(find(tree, "Work")->isHidden());
    dialog->findChild<QLineEdit*>("search")->clear();
    EXPECT_FALSE(find(tree, "News")->isHidden());

    dialog->findChild<QPushButton*>("import")->click();
    // The dialog stays open when the import ends, so the test waits for running() and not for the
    // dialog to go.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->running(); }, 60000));
    EXPECT_EQ(dialog->summary(), QStringLiteral("添加 2，跳过 0，失败 0"));
    EXPECT_EQ(dialog->width(), width) << "the status line never widens the dialog";
    // The store's list catches up separately from the dialog: one link from before and two
    // imported make 3.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->store().links().size() == 3; }, 10000));
    // Index 0 is the link from before; imported ones are appended after it.
    EXPECT_EQ(app->store().links()[1].name, "Wiki") << "links keep the file's order";
    EXPECT_EQ(app->store().links()[2].name, "News");
    dialog->findChild<QPushButton*>("import")->click(); // now "完成"
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->content().bookmarkDialog() == nullptr; }));
    // The undo should start from a finished import, with no build or write left pending.
    test::settle(app->store());

    // One undo takes away exactly what the import added; the link that was there stays.
    EXPECT_EQ(app->window().findChild<QLabel*>("undoText")->text(), QStringLiteral("已导入 2 个网址"));
    // The dialog had taken the focus, and a Qt window shortcut answers only while its window is
    // active.
    app->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->window()));
    QTest::keyClick(&app->window(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->store().links().size() == 1; }));
    // The list can shrink before the file is written, so the file is read only after this wait.
    test::settle(app->store());
    ASSERT_EQ(loadLinks(test::paths()).size(), 1);
    EXPECT_EQ(loadLinks(test::paths())[0].name, "Kept");
    // "Kept" was only written to the library file and no launcher was built for it, so an empty
    // folder is right here.
    EXPECT_EQ(QDir(test::paths().appsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{}) << "their launchers went too";
    // ...and that removal is undone like any delete.
    EXPECT_EQ(app->window().findChild<QLabel*>("undoText")->text(), QStringLiteral("已删除 2 个网址，启动入口在回收站"));
    // The same key now takes back the removal: 1 + 2 = 3 links again.
    QTest::keyClick(&app->window(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->store().links().size() == 3; }));
    test::settle(app->store());
    EXPECT_EQ(loadLinks(test::paths()).size(), 3);
}

// What was chosen at the last import is chosen again; Select none and Select all act on what
// the search shows.
TEST_F(BookmarkWindow, TheLastChoiceIsChosenAgainAndSelectionFollowsTheSearch)
{
    const QList<Bookmark> bookmarks{{QStringLiteral("招商银行"), "https://cmb.test/", {}, {}, {}},
                                    {"Wiki", "https://wiki.test/", {}, {}, {}}};
    {
        // The inner block destroys this dialog before the second one is made, so the choice has to
        // outlive the dialog object.
        BookmarkImportDialog dialog(test::context(), planBookmarks(bookmarks, {}));
        dialog.show();
        dialog.findChild<QLineEdit*>("search")->setText("wiki");
        // With "wiki" in the search this reaches one of the two bookmarks, and the count still
        // says 1 once the filter is gone.
        dialog.findChild<QPushButton*>("selectAll")->click();
        dialog.findChild<QLineEdit*>("search")->clear();
        EXPECT_EQ(dialog.findChild<QLabel*>("count")->text(), QStringLiteral("已选 1 个书签，其中 0 个会跳过"));
        // The search is empty now, so this clears the whole list.
        dialog.findChild<QPushButton*>("selectNone")->click();
        EXPECT_EQ(dialog.findChild<QLabel*>("count")->text(), QStringLiteral("共 2 个书签可以导入，还没有选择"));
        find(dialog.findChild<QTreeWidget*>("tree"), "Wiki")->setCheckState(0, Qt::Checked);
        // How the import itself ends is not checked; starting it is what makes the choice the last
        // one.
        dialog.findChild<QPushButton*>("import")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.running(); }, 60000));
    }
    // Built from the same plan as the first dialog, so the difference between the two check marks
    // can only come from the stored choice.
    BookmarkImportDialog again(test::context(), planBookmarks(bookmarks, {}));
    auto* tree = again.findChild<QTreeWidget*>("tree");
    EXPECT_EQ(find(tree, "Wiki")->checkState(0), Qt::Checked);
    EXPECT_EQ(find(tree, QStringLiteral("招商银行"))->checkState(0), Qt::Unchecked);
    // Pool work left over from the dialogs must end before the next test empties the home.
    QThreadPool::globalInstance()->waitForDone();
}

// The import starts from the browser profiles of this home; "Choose a file…" is the last entry.
TEST_F(BookmarkWindow, ImportStartsFromTheBrowserProfilesFound)
{
    // Lies below the folder that base() sets as XDG_CONFIG_HOME, so the profile found is the one
    // made here.
    const QString profile = test::TempHome::base() + "/.config/chromium/Default";
    test::chromiumProfile(profile, server.url("/s1/").toUtf8());
    auto app = start();
    // The choice is an index into the offered sources: 0 is the one profile, 1 the file entry
    // after it.
    FileDialog::setNextSourceChoice(0);
    app->content().findChild<QPushButton*>("importBookmarks")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->content().bookmarkDialog() != nullptr; }));
    BookmarkImportDialog* dialog = app->content().bookmarkDialog();
    auto* tree = dialog->findChild<QTreeWidget*>("tree");
    EXPECT_TRUE(find(tree, QStringLiteral("书签栏"))) << "the bar is named as Chromium shows it";
    EXPECT_TRUE(find(tree, "Site"));
    // Goes through QDialog, where reject() is public; the call is virtual, so an override still
    // runs.
    static_cast<QDialog*>(dialog)->reject();
    // The next click has to open a new dialog, so the old one must be gone first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->content().bookmarkDialog() == nullptr; }));

    // The last entry opens the file panel.
    FileDialog::setNextSourceChoice(1);
    // Two answers are prepared this time: the source, then the file that the panel returns.
    FileDialog::setNextFileName(bookmarkFile());
    app->content().findChild<QPushButton*>("importBookmarks")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->content().bookmarkDialog() != nullptr; }));
    EXPECT_TRUE(find(app->content().bookmarkDialog()->findChild<QTreeWidget*>("tree"), "Wiki"));
    static_cast<QDialog*>(app->content().bookmarkDialog())->reject();
    test::settle(app->store());
}

// The dialog's search reads pinyin like the main list's; Escape clears it before anything closes,
// and the count says what the filter hides.
TEST_F(BookmarkWindow, SearchReadsPinyinAndEscapeClearsItFirst)
{
    const QList<Bookmark> bookmarks{{QStringLiteral("招商银行"), "https://cmb.test/", {}, {}, {}},
                                    {"Wiki", "https://wiki.test/", {}, {}, {}}};
    BookmarkImportDialog dialog(test::context(), planBookmarks(bookmarks, {}));
    dialog.show();
    // Both are chosen before the search hides one, so the count has a hidden choice to report.
    dialog.findChild<QPushButton*>("selectAll")->click();
    auto* tree = dialog.findChild<QTreeWidget*>("tree");
    auto* search = dialog.findChild<QLineEdit*>("search");
    auto* count = dialog.findChild<QLabel*>("count");
    // Pinyin initials, whole syllables, the characters themselves, and "CMB", which is in neither
    // the name nor its pinyin and so has to match the address, whatever its case.
    for (const char* query : {"zsyh", "yinhang", "银行", "CMB"}) {
        search->setText(QString::fromUtf8(query));
        EXPECT_FALSE(find(tree, QStringLiteral("招商银行"))->isHidden()) << query;
        EXPECT_TRUE(find(tree, "Wiki")->isHidden()) << query;
    }
    // The loop's last query is still in the field: Wiki is chosen but hidden, which is the 1 in
    // the second half.
    EXPECT_EQ(count->text(), QStringLiteral("已选 2 个书签，其中 0 个会跳过；1 个选中的被搜索隐藏，也会导入"));
    search->setText("nothing-like-it");
    EXPECT_TRUE(dialog.findChild<QLabel*>("noMatch")->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.findChild<QLabel*>("noMatch")->text(), QStringLiteral("没有书签符合「nothing-like-it」"));
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_TRUE(dialog.isVisible()) << "the first Escape only clears the search";
    EXPECT_EQ(count->text(), QStringLiteral("已选 2 个书签，其中 0 个会跳过"));
    // With nothing left to clear, the same key closes the dialog.
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

// Cancels an import of 15 bookmarks, 12 of which the server holds back, and checks that the
// summary accounts for each of them.
TEST_F(BookmarkWindow, CancellingKeepsWhatFinishedAndStartsNothingMore)
{
    auto app = start();
    BookmarkImportDialog* dialog = openDialog(*app, bookmarkFile(12));
    ASSERT_TRUE(dialog);
    dialog->findChild<QPushButton*>("selectAll")->click();
    dialog->findChild<QPushButton*>("import")->click();
    // The three quick ones finish; the slow ones hold their imports.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadLinks(test::paths()).size() == 3; }, 60000));
    dialog->findChild<QPushButton*>("cancel")->click();
    EXPECT_TRUE(dialog->running()) << "started imports finish first";
    // Released only after Cancel, so slow imports are certain to be under way when it is pressed.
    release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->running(); }, 60000));
    const qsizetype kept = loadLinks(test::paths()).size();
    EXPECT_GE(kept, 3);
    // How many slow imports had started is not fixed, so the test checks a range and derives the
    // summary from it: with 7 kept, 15 − 7 = 8 are reported as not imported.
    EXPECT_LT(kept, 15) << "nothing new starts after cancel";
    const qsizetype notImported = 15 - kept;
    EXPECT_EQ(dialog->summary(), notImported > 0 ? QStringLiteral("添加 %1，跳过 0，失败 0，%2 个因取消没有导入").arg(kept).arg(notImported)
                                                 : QStringLiteral("添加 %1，跳过 0，失败 0").arg(kept));
    EXPECT_FALSE(dialog->findChild<QProgressBar*>("progress")->isVisible()) << "the summary says it; no bar stays half full";
    test::settle(app->store());
}

TEST_F(BookmarkWindow, ExportWritesTheLibraryAndABrokenFileIsSaidSo)
{
    test::expectOk(saveLinks(test::paths(), {{"1", QStringLiteral("知乎"), "https://www.zhihu.com/", std::nullopt, QStringList{"zh"}}}));
    auto app = start();
    const QString path = test::TempHome::base() + "/out.html";
    FileDialog::setNextFileName(path);
    // The answer for the alert that reports the export, prepared before the alert can appear.
    MessageBox::setNextAnswer(0);
    app->window().findChild<QAction*>("exportBookmarks")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return !MessageBox::answered().isEmpty(); })) << "written on the pool, then said";
    // The link's keywords are written as the bookmark's tags.
    EXPECT_TRUE(test::readFile(path).contains("TAGS=\"zh\""));
    EXPECT_EQ(MessageBox::answered().last().title, QStringLiteral("已导出"));

    const QString broken = test::TempHome::base() + "/broken.json";
    test::writeFile(broken, "{ not json");
    FileDialog::setNextFileName(broken);
    MessageBox::setNextAnswer(0);
    app->window().findChild<QAction*>("importBookmarks")->trigger();
    // The list of answered alerts still holds the one from the export, so the second makes it 2.
    ASSERT_TRUE(QTest::qWaitFor([] { return MessageBox::answered().size() == 2; }));
    EXPECT_EQ(MessageBox::answered().last().title, QStringLiteral("不能导入书签"));
    EXPECT_FALSE(app->content().bookmarkDialog());
}

} // namespace
