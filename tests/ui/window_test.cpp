/*
 * Drives the main window inside the test process: tests prepare files in a temporary home, start
 * the app, send it clicks and keys, and then check the widgets, the store and what was written to
 * disk. Addresses the app opens land in the fixture's opened list, and message boxes are mostly
 * answered ahead of time with setNextAnswer(). Saves, deletions and alerts finish after the call
 * that starts them, so tests wait with qWaitFor() or settle() before reading results. The
 * MenuLanguage tests run this same program again as a child process for each language setting.
 */
#include "../icons/image_fixtures.h"
#include "icons/icon_render.h"
#include "library/library_change.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "ui/store.h"
#include "support/expect_ok.h"
#include "support/application.h"
#include "support/http_server.h"
#include "support/qt_print.h"
#include "support/settle.h"
#include "support/temp_home.h"
#include "support/window_fixture.h"
#include "ui/content_view.h"
#include "ui/dialogs.h"
#include "ui/edit_view.h"
#include "ui/kitelane_app.h"
#include "ui/link_row_delegate.h"
#include "ui/updater.h"

#include <httplib.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QComboBox>
#include <QMimeData>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using namespace vintari;

namespace {

// Adds a recording opener to the shared window fixture, so a test can compare the addresses the
// app wanted to open, in order.
class Window : public test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Desktop::setOpener([this](const QUrl& url) { opened << url; });
    }
    void TearDown() override
    {
        // The opener holds this fixture's pointer, so it has to be taken out before the fixture is
        // destroyed.
        Desktop::setOpener(nullptr);
        // Done here and not at the end of the tests that set it, so it also happens when a failed
        // ASSERT leaves a test early.
        qunsetenv("VTX_UPDATE_URL");
    }

    // Null while no editor is open, which is what the waits in the tests look for.
    static EditView* sheet(KitelaneApp& app) { return app.content().sheet(); }
    template <typename T>
    static T* in(QWidget* w, const char* name) { return w->findChild<T*>(QLatin1String(name)); }

    static void type(QWidget* sheet, const char* field, const QString& text)
    {
        auto* edit = in<QLineEdit>(sheet, field);
        // With everything selected, the key event replaces the old text instead of adding to it.
        // The field is not left by this, so editingFinished is not sent; leave() does that part.
        edit->selectAll();
        // Typed as one key event carrying the text, as an input method delivers Chinese.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text, Qt::NoModifier);
    }

    // Sends the signal Qt emits when a field loses the focus or Return is pressed, without moving
    // the focus.
    static void leave(QWidget* sheet, const char* field) { emit in<QLineEdit>(sheet, field)->editingFinished(); }

    // Opens the editor for a new link, fills name and address, and presses Save.
    static QWidget* addAndSave(KitelaneApp& app, const QString& name, const QString& url)
    {
        // The sheet is there as soon as setEditing() returns. The save, however, is only started
        // by the click: on return it may still be fetching an icon, so callers wait for the store
        // before they look for the link.
        app.store().setEditing(EditTarget::newLink());
        QWidget* s = sheet(app);
        type(s, "name", name);
        type(s, "url", url);
        QTest::mouseClick(in<QPushButton>(s, "save"), Qt::LeftButton);
        return s;
    }

    // Clicks one of a row's buttons.
    static void clickRowButton(KitelaneApp& app, int row, LinkRowDelegate::Button button)
    {
        QListView* list = app.content().list();
        // The button's place comes from the delegate's own geometry applied to the row's current
        // rectangle, so it follows layout changes. visualRect() answers in viewport coordinates,
        // which is why the click goes to the viewport and not to the list.
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        const QPoint at = LinkRowDelegate::buttonRect(rect, button).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    QList<QUrl> opened;
};

TEST_F(Window, OneWindowTitledVintariThatKeepsItsMinimumSize)
{
    auto app = start();
    EXPECT_EQ(app->window().windowTitle(), "Vintari");
    const QRect area = app->window().screen()->availableGeometry();
    EXPECT_TRUE(area.contains(app->window().geometry())) << "opens inside the screen's available area";
    // Asks for less than the window may have. The lower limits below show that the request was not
    // followed; the upper ones keep the minimum itself small: 600 × 360 leaves 40 points each way
    // on a 640 × 400 screen.
    app->window().resize(300, 200);
    QApplication::processEvents();
    // Small enough for a 1280 × 800 screen at scale 2 (640 × 400 points less a panel).
    EXPECT_GE(app->window().width(), 460);
    EXPECT_GE(app->window().height(), 320);
    EXPECT_LE(app->window().minimumWidth(), 600);
    EXPECT_LE(app->window().minimumHeight(), 360);
    EXPECT_TRUE(in<QWidget>(&app->window(), "emptyState")->isVisible());
    // The program's own icon from the build tree, as installed it comes from the install tree.
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(QApplication::windowIcon().availableSizes().isEmpty());

    // File, Edit, View and Help, with mnemonics; every action has its place.
    QStringList titles;
    for (QAction* menu : app->window().menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"文件(&F)", "编辑(&E)", "查看(&V)", "帮助(&H)"}));
    const QList<QAction*> help = app->window().menuBar()->actions().last()->menu()->actions();
    // Stops here on a wrong count, because the next lines index the list.
    ASSERT_EQ(help.size(), 3);
    EXPECT_EQ(help[0], app->updateAction());
    EXPECT_EQ(help[0]->text(), QStringLiteral("检查更新(&C)…"));
    EXPECT_EQ(help[1]->objectName(), "keyboardHelp") << "F1 is help, as desktops have it";
    EXPECT_EQ(help[1]->shortcut(), QKeySequence(QKeySequence::HelpContents));
    EXPECT_EQ(help[2]->menuRole(), QAction::AboutRole);
    // Standard keys are used where Qt has one, so the expectation follows the platform's own
    // binding. The names are the actions' object names.
    const std::pair<const char*, QKeySequence> shortcuts[] = {
        {"addLink", QKeySequence::New}, {"importBookmarks", QKeySequence("Ctrl+Shift+I")},
        {"exportBookmarks", QKeySequence("Ctrl+Shift+E")}, {"quit", QKeySequence::Quit},
        {"undoDelete", QKeySequence::Undo}, {"pasteLinks", QKeySequence::Paste}, {"find", QKeySequence::Find},
        {"editLink", QKeySequence(Qt::Key_F2)}, {"deleteLink", QKeySequence::Delete}};
    // About is a dialog of its own: version, licence, home page and the launchers' folder.
    help[2]->trigger();
    QDialog* about = nullptr;
    // The pointer is assigned inside the condition, so each poll looks again and the test goes on
    // only with a dialog that is really visible.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (about = app->window().findChild<QDialog*>("about")) && about->isVisible(); }));
    const QString aboutText = in<QLabel>(about, "aboutText")->text();
    for (const QString& part : {QStringLiteral(VINTARI_VERSION), QStringLiteral("MIT"), QStringLiteral("http"), test::paths().appsDir})
        EXPECT_TRUE(aboutText.contains(part)) << part.toStdString();
    EXPECT_TRUE(in<QPushButton>(about, "openFolder"));
    about->close();
    for (const auto& [name, keys] : shortcuts) {
        // Searched below the menu bar, so an action that exists elsewhere in the window but in no
        // menu would not be found.
        auto* action = app->window().menuBar()->findChild<QAction*>(name);
        ASSERT_TRUE(action) << name;
        EXPECT_EQ(action->shortcut(), QKeySequence(keys)) << name;
    }
    EXPECT_FALSE(app->window().statusBar()->isVisible()) << "no empty status strip";
}

TEST_F(Window, MenuItemStartsAManualCheck)
{
    test::HttpServer server;
    server.http().Get("/latest.json", [](const httplib::Request&, httplib::Response& res) {
        // The version macro is a string literal that joins the raw strings around it. The manifest
        // thus names exactly the running version, and the check ends in "up to date".
        res.set_content(R"({"version":")" VINTARI_VERSION R"("})", "application/json");
    });
    server.start();
    qputenv("VTX_UPDATE_URL", server.url("/latest.json").toUtf8());
    auto app = start();
    // Given before the trigger, because the alert comes up during the wait below, where the test
    // cannot click.
    MessageBox::setNextAnswer(0);
    app->updateAction()->trigger();
    // While it runs the command says so and cannot be chosen twice.
    EXPECT_FALSE(app->updateAction()->isEnabled());
    EXPECT_EQ(app->updateAction()->text(), QStringLiteral("正在检查更新…"));
    EXPECT_EQ(app->window().statusBar()->currentMessage(), QStringLiteral("正在检查更新…"));
    ASSERT_TRUE(QTest::qWaitFor([] { return !MessageBox::answered().isEmpty(); }, 10000));
    EXPECT_EQ(MessageBox::answered()[0].title, QStringLiteral("已是最新版本"));
    // Read without another wait: the command and the status strip must already be back to normal
    // when the alert is answered.
    EXPECT_TRUE(app->updateAction()->isEnabled());
    EXPECT_EQ(app->updateAction()->text(), QStringLiteral("检查更新(&C)…"));
    EXPECT_TRUE(app->window().statusBar()->currentMessage().isEmpty());
    EXPECT_TRUE(app->window().statusBar()->isHidden()) << "the strip goes with its message";
}

// A damaged library comes back from its backup with the window up, and the user is told once.
TEST_F(Window, ADamagedLibraryIsRestoredAndSaidOnce)
{
    // A good save comes first and only then is the data file overwritten with broken JSON, so the
    // one link expected below can only come from the backup.
    test::expectOk(saveLinks(test::paths(), {{"1", "Kept", "https://kept.test/", std::nullopt, std::nullopt}}));
    test::writeFile(test::paths().dataFile, "{ damaged");
    MessageBox::setNextAnswer(0);
    auto app = start();
    ASSERT_TRUE(QTest::qWaitFor([] { return !MessageBox::answered().isEmpty(); }, 5000));
    EXPECT_TRUE(MessageBox::answered()[0].text.contains(test::paths().backupsDir)) << MessageBox::answered()[0].text.toStdString();
    EXPECT_EQ(app->store().links().size(), 1);
    // Once the store has nothing left to do, nothing else can be said.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->store().pending() == 0; }, 5000));
    // One more turn of the event loop lets a second message that is already queued arrive before
    // the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(MessageBox::answered().size(), 1);
}

TEST_F(Window, EditorValidatesAndShowsPinyinAndTheLetterPreview)
{
    // An existing link, so that the name "Taken" can be refused as a duplicate further down.
    test::expectOk(saveLinks(test::paths(), {{"1", "Taken", "https://t.test/", std::nullopt, std::nullopt}}));
    auto app = start();
    QTest::keyClick(&app->window(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet(*app) != nullptr; })); // a shortcut clicks after a short flash
    // An edit target without a link means a new one.
    EXPECT_FALSE(app->store().editing()->link);
    QWidget* s = sheet(*app);
    auto* error = in<QLabel>(s, "error");
    auto* save = in<QPushButton>(s, "save");
    auto* fetch = in<QPushButton>(s, "fetch");
    EXPECT_TRUE(error->text().isEmpty()) << "a fresh form shows no error";
    EXPECT_FALSE(error->isVisibleTo(s)) << "no empty error label for a screen reader to find";
    for (const char* name : {"name", "url", "keywords"}) {
        const auto* edit = in<QLineEdit>(s, name);
        EXPECT_FALSE(edit->accessibleDescription().isEmpty()) << name;
        EXPECT_NE(edit->accessibleDescription(), edit->placeholderText()) << name << ": a description adds to the placeholder";
    }
    EXPECT_TRUE(save->isEnabled()) << "Save says what is missing";
    EXPECT_TRUE(in<QLabel>(s, "unsetCaption")->isVisibleTo(s));
    // Measured while no error and no pinyin is shown, and compared again once the pinyin line has
    // text. Labels that took up room only when filled would make the sheet jump.
    const int height = s->sizeHint().height();

    // A field's error waits until the field was left, or Save was pressed.
    type(s, "url", "example.test");
    EXPECT_TRUE(error->text().isEmpty()) << "the name was not reached yet";
    leave(s, "url");
    EXPECT_TRUE(error->text().isEmpty());
    // "example.test" has no scheme and still counts as an address good enough to fetch an icon
    // from, even though the name is missing.
    EXPECT_TRUE(fetch->isEnabled());
    // Save stays clickable on an incomplete form. Pressing it reveals the error of a field that
    // was never left, and the editor stays open.
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(error->text(), QStringLiteral("请填写名称"));
    EXPECT_TRUE(app->store().editing()) << "nothing was saved";
    EXPECT_TRUE(error->isVisibleTo(s));
    EXPECT_EQ(error->accessibleName(), QStringLiteral("请填写名称"));

    // From here on errors follow each change without leave(), since Save has been pressed once.
    type(s, "name", "Taken");
    EXPECT_EQ(error->text(), QStringLiteral("已经有同名的网址了"));
    type(s, "name", QStringLiteral("谷歌"));
    EXPECT_TRUE(error->text().isEmpty());
    EXPECT_TRUE(save->isEnabled());
    // The two forms for 谷歌 (gu ge) are the initials, "gg", and the full syllables, "guge".
    EXPECT_EQ(in<QLabel>(s, "pinyin")->text(), QStringLiteral("已自动支持拼音：gg、guge"));
    EXPECT_EQ(s->sizeHint().height(), height) << "the sheet keeps its height while typing";

    // A scheme with no host after it: the address is refused, and the fetch button goes off with
    // it.
    type(s, "url", "https://");
    EXPECT_EQ(error->text(), QStringLiteral("网址格式不对"));
    EXPECT_FALSE(fetch->isEnabled());

    // A refused address says why; a non-web scheme may be saved but has no site icon.
    type(s, "url", "javascript:alert(1)");
    EXPECT_TRUE(error->text().contains("javascript:")) << error->text().toStdString();
    type(s, "url", "mailto:someone@example.com");
    EXPECT_TRUE(error->text().isEmpty());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(fetch->isEnabled());

    QTest::keyClick(s, Qt::Key_Escape);
    EXPECT_FALSE(app->store().editing());
    // The store forgets the edit at once, but the sheet may be removed a little later, so this one
    // is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet(*app); }));
}

TEST_F(Window, PickedFilesThatAreNotImagesAreSaidSoAndLargeOnesWork)
{
    auto app = start();
    QTest::keyClick(&app->window(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet(*app) != nullptr; }));
    QWidget* s = sheet(*app);
    // Named like an image but holding text, so the message below shows that the content decides
    // and not the file name.
    const QString notImage = test::TempHome::base() + "/notes.png";
    test::writeFile(notImage, "just text");
    // Answers the file dialog in advance; the click below then gets this path without a dialog to
    // operate.
    FileDialog::setNextFileName(notImage);
    in<QPushButton>(s, "pick")->click();
    EXPECT_TRUE(in<QLabel>(s, "note")->isVisibleTo(s));
    EXPECT_EQ(in<QLabel>(s, "note")->text(), QStringLiteral("没能读取这张图片：%1：不是支持的图片格式").arg(notImage));

    const QString photo = test::TempHome::base() + "/photo.jpg";
    // 6000 × 4000 is 24 million pixels, about 96 MB at four bytes each once decoded. A picture of
    // that size has to be accepted like a small one.
    test::writeFile(photo, test::encode(test::solid(6000, 4000, QColor(20, 120, 60)), "jpg"));
    FileDialog::setNextFileName(photo);
    in<QPushButton>(s, "pick")->click();
    // Also shows that a good pick clears the message left by the bad one.
    EXPECT_TRUE(in<QLabel>(s, "note")->text().isEmpty());
    QTest::keyClick(s, Qt::Key_Escape);
}

TEST_F(Window, SavingInUnsetModeFetchesFirstThenTheRowAppears)
{
    test::HttpServer server;
    // Only the icon gets an answer here. The hits checked below show the order: the page is asked
    // first, then /favicon.ico.
    server.http().Get("/favicon.ico", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(test::pngOf(32, 32, QColor(51, 102, 204)).toStdString(), "image/png");
    });
    server.start();
    auto app = start();
    addAndSave(*app, "Example", server.url("/"));
    // Busy begins only after the icon lookup, so by now both requests must have been made, while
    // the link itself is still being built.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->store().busy().has_value(); }, 10000));
    EXPECT_EQ(server.hits(), (QStringList{"/", "/favicon.ico"})) << "the favicon was looked up before the save";
    EXPECT_FALSE(app->store().editing()) << "the sheet closes at once";
    EXPECT_TRUE(in<QWidget>(&app->window(), "busyRow")->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->store().busy(); }, 30000));
    ASSERT_EQ(app->store().links().size(), 1);
    EXPECT_TRUE(app->content().list()->isVisible());
    const QImage saved(test::paths().iconPNG(app->store().links()[0].id));
    // The favicon served is of one single colour, so one pixel of the background is enough to
    // compare.
    EXPECT_EQ(saved.pixelColor(200, 512), QColor(51, 102, 204)) << "a letter icon on the small favicon's colour";
}

TEST_F(Window, FieldsAreFrozenWhileSaveFetchesTheIcon)
{
    // The favicon answers only when the test lets it, so the save is pending for certain.
    std::atomic<bool> release{false};
    test::HttpServer server;
    server.http().Get("/favicon.ico", [&](const httplib::Request&, httplib::Response& res) {
        // At most 1000 rounds of 10 ms, about ten seconds, so a test that fails before setting
        // release does not leave the handler waiting for good.
        for (int i = 0; i < 1000 && !release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // No icon is found in the end, and the link must still be saved without one.
        res.status = 404;
    });
    server.start();
    test::expectOk(saveLinks(test::paths(), {{"1", "Taken", "https://taken.test/", std::nullopt, std::nullopt}}));
    auto app = start();
    QWidget* s = addAndSave(*app, "Example", server.url("/"));

    EXPECT_FALSE(in<QLineEdit>(s, "name")->isEnabled());
    EXPECT_FALSE(in<QPushButton>(s, "save")->isEnabled());
    EXPECT_EQ(in<QPushButton>(s, "save")->text(), QStringLiteral("正在保存…"));
    // Both values would be refused if the save read them again: the name is taken and the address
    // is empty. A save that finishes as "Example" has used what was in the form when Save was
    // pressed.
    type(s, "name", "Taken");
    type(s, "url", "");
    release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->store().links().size() == 2; }, 30000));
    // The link can be in the store's list before its launcher is finished, so the folder is read
    // only after the store has settled.
    ASSERT_TRUE(test::settle(app->store()));
    EXPECT_EQ(app->store().links()[1].name, "Example") << "what was typed after Save is not what is saved";
    EXPECT_EQ(app->store().links()[1].url, server.url("/"));
    // "Taken" was only written to the data file and has no launcher, so the new link's is the only
    // one in the folder.
    EXPECT_EQ(QDir(test::paths().appsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Example.app"});
}

// The editor offers each installed browser's own window, shows how the link opens now, keeps it
// on a save, and says so when the link's browser is gone.
TEST_F(Window, TheEditorChoosesHowALinkOpens)
{
    const QString program = test::TempHome::base() + "/bin/chromium";
    // The browser is a stub: an executable file and the desktop entry that points to it. The
    // entry's file name without its suffix, "chromium", is the id that links store.
    test::writeFile(program, "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    test::writeFile(test::paths().dataHome + "/applications/chromium.desktop",
                    "[Desktop Entry]\nType=Application\nName=Chromium\nExec=" + program.toUtf8()
                        + " %U\nCategories=Network;WebBrowser;\n");
    WebLink mail{"1", "Mail", "https://mail.test/", std::nullopt, std::nullopt};
    // The flag tells the two windows of a browser apart: false is the user's own profile, true an
    // isolated one.
    mail.window = WindowMode{"chromium", false};
    WebLink gone{"2", "Gone", "https://gone.test/", std::nullopt, std::nullopt};
    // No desktop entry has this id, which makes it the link whose browser is gone.
    gone.window = WindowMode{"nosuch-browser", true};
    test::expectOk(saveLinks(test::paths(), {mail, gone}));
    // Only the browser of this test, whatever this machine has installed.
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", (test::TempHome::base() + "/no-browsers").toUtf8());
    // Runs on every way out of the test, including the return of a failed ASSERT, so later tests
    // see the machine's own directories again.
    const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_DIRS", dataDirs); });
    auto app = start();

    app->store().setEditing(EditTarget::edit(mail));
    auto* openIn = in<QComboBox>(sheet(*app), "openIn");
    ASSERT_TRUE(openIn);
    EXPECT_EQ(openIn->count(), 3) << "a tab, Chromium with my profile, Chromium isolated";
    // Entry 0 is the browser tab, 1 is {"chromium", false} and 2 is {"chromium", true}. The link
    // was stored with false, so the editor has to start on 1.
    EXPECT_EQ(openIn->currentIndex(), 1);
    EXPECT_FALSE(in<QLabel>(sheet(*app), "openNote")->isVisibleTo(sheet(*app)));
    openIn->setCurrentIndex(2);
    QTest::mouseClick(in<QPushButton>(sheet(*app), "save"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->store().busy() && !app->store().editing(); }, 30000));
    // Read from disk rather than from the store, to show that the choice made in the box was
    // really written.
    EXPECT_EQ(loadLinks(test::paths())[0].window, (WindowMode{"chromium", true}));

    // A Flatpak of the same browser beside the deb: told apart by their ids.
    app->store().setEditing(std::nullopt);
    // Added while the app is running. The next editor must list it, so the browsers cannot be
    // remembered from the start of the program.
    test::writeFile(test::paths().dataHome + "/applications/org.chromium.Chromium.desktop",
                    "[Desktop Entry]\nType=Application\nName=Chromium\nExec=" + program.toUtf8()
                        + " %U\nCategories=Network;WebBrowser;\n");
    app->store().setEditing(EditTarget::newLink());
    openIn = in<QComboBox>(sheet(*app), "openIn");
    // One entry for a tab and two for each of the two browsers: 1 + 2 × 2 = 5. The first browser
    // has entries 1 and 2, the second 3 and 4, which is why 1 and 3 are looked at.
    ASSERT_EQ(openIn->count(), 5);
    EXPECT_TRUE(openIn->itemText(1).contains("Chromium (chromium)")) << openIn->itemText(1).toStdString();
    EXPECT_TRUE(openIn->itemText(3).contains("Chromium (org.chromium.Chromium)")) << openIn->itemText(3).toStdString();

    app->store().setEditing(std::nullopt);
    app->store().setEditing(EditTarget::edit(gone));
    // Looked up again because each opened editor has its own box; the pointer from the previous
    // one must not be used any more.
    openIn = in<QComboBox>(sheet(*app), "openIn");
    // An unknown id falls back to the tab entry, and the note names the id so that the user learns
    // what the link asked for.
    EXPECT_EQ(openIn->currentIndex(), 0);
    auto* note = in<QLabel>(sheet(*app), "openNote");
    EXPECT_TRUE(note->isVisibleTo(sheet(*app)));
    EXPECT_TRUE(note->text().contains("nosuch-browser")) << note->text().toStdString();
}

// `vintari URL` (and the desktop's "open with") opens the editor with the address; what is no
// web address opens only the window.
TEST_F(Window, AnAddressGivenAtStartOpensTheEditor)
{
    auto app = start();
    // A file address is ignored without a word; the web address after it shows that the same call
    // does open the editor.
    app->takeArguments({"file:///home/a/notes.txt"});
    EXPECT_FALSE(app->store().editing());
    app->takeArguments({"https://given.test/page"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet(*app) != nullptr; }, 5000));
    EXPECT_EQ(in<QLineEdit>(sheet(*app), "url")->text(), "https://given.test/page");
}

TEST_F(Window, ALinkImportedWhileTheWindowIsOpenAppearsAndSurvivesTheNextSave)
{
    auto app = start();
    const QString icon = test::TempHome::base() + "/icon.png";
    test::writeFile(icon, test::pngOf(64, 64, QColor(20, 20, 200)));
    // A second process writes to the same library on disk, so the open window has to notice the
    // change by itself.
    QProcess import;
    import.start(test::vintariBinary(), {"--import", "Outside", "https://outside.test/", icon});
    ASSERT_TRUE(import.waitForFinished(60000));
    // Checked before the window is looked at, so a failed import is not mistaken for a window that
    // missed it.
    ASSERT_EQ(import.exitCode(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->store().links().size() == 1; }, 10000)) << "shown without a restart";
    EXPECT_EQ(app->content().list()->model()->rowCount(), 1);

    // A store that wrote back the list it had loaded at the start would lose "Outside" here. Both
    // names on disk, in this order, show that the save built on the imported state.
    test::expectOk(app->store().save(std::nullopt, "Inside", "https://inside.test/", {}, renderIcon(std::nullopt, "Inside")));
    ASSERT_TRUE(test::settle(app->store()));
    QStringList names;
    for (const WebLink& l : loadLinks(test::paths()))
        names << l.name;
    EXPECT_EQ(names, (QStringList{"Outside", "Inside"}));
}

TEST_F(Window, ClosingWaitsForARunningSaveAndSaysSo)
{
    auto app = start();
    // Returns once the save is accepted, not when it is done, so the close() on the next line
    // meets it while it is running.
    test::expectOk(app->store().save(std::nullopt, "Late", "https://late.test/", {}, renderIcon(std::nullopt, "Late")));
    // close() returns false when the window refuses its close event.
    EXPECT_FALSE(app->window().close()) << "closing the window waits for the save";
    EXPECT_TRUE(app->finishing());
    EXPECT_FALSE(app->window().statusBar()->currentMessage().isEmpty());
    ASSERT_TRUE(test::settle(app->store()));
    ASSERT_EQ(loadLinks(test::paths()).size(), 1);
    // The launcher's name is on record, so the save ran to its end and was not cut short by the
    // attempt to close.
    EXPECT_EQ(loadLinks(test::paths())[0].appName, "Late.app");
}

TEST_F(Window, DeletingAsksFirstAndCancellingChangesNothing)
{
    test::expectOk(saveLinks(test::paths(), {{"1", "One", "https://one.test/", std::nullopt, std::nullopt}}));
    auto app = start();
    // Answers are button indexes: 1 is cancel in this box and 0 confirms the deletion.
    MessageBox::setNextAnswer(1);
    clickRowButton(*app, 0, LinkRowDelegate::Delete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->store().toDelete().isEmpty(); }));
    EXPECT_EQ(MessageBox::answered()[0].title, QStringLiteral("删除「One」？"));
    EXPECT_EQ(app->store().links().size(), 1);

    MessageBox::setNextAnswer(0);
    clickRowButton(*app, 0, LinkRowDelegate::Delete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->store().links().isEmpty(); }));
    // The list in memory is empty before the deletion has fully ended, so the test settles the
    // store before reading the file.
    ASSERT_TRUE(test::settle(app->store()));
    EXPECT_TRUE(loadLinks(test::paths()).isEmpty());
}

TEST_F(Window, RowButtonsOpenAndEdit)
{
    // Written straight to the data file, past the editor's checks; that is how the second link can
    // hold text that is no address.
    test::expectOk(saveLinks(test::paths(), {{"1", "One", "https://one.test/x", std::nullopt, QStringList{"k"}},
               {"2", "Bad", "not a url at all", std::nullopt, std::nullopt}}));
    auto app = start();
    clickRowButton(*app, 0, LinkRowDelegate::Open);
    MessageBox::setNextAnswer(0);
    clickRowButton(*app, 1, LinkRowDelegate::Open);
    // Two clicks but one address: the second row must not reach the opener at all.
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://one.test/x")});
    ASSERT_TRUE(QTest::qWaitFor([] { return !MessageBox::answered().isEmpty(); }));
    EXPECT_EQ(MessageBox::answered().last().text, QStringLiteral("网址格式不对")) << "a stored address that cannot be opened says so";
    clickRowButton(*app, 0, LinkRowDelegate::Edit);
    ASSERT_TRUE(app->store().editing());
    EXPECT_EQ(app->store().editing()->id(), "1");
    EXPECT_EQ(in<QLineEdit>(sheet(*app), "keywords")->text(), "k");
}

TEST_F(Window, AFailingBuildShowsTheErrorAlert)
{
    auto app = start();
    MessageBox::setNextAnswer(0);
    // An empty image passes save(), which only accepts the job. The build fails later, when the
    // icon is made, and that failure has to reach the user as an alert.
    test::expectOk(app->store().save(std::nullopt, "X", "https://x.test/", {}, Image{}));
    ASSERT_TRUE(QTest::qWaitFor([] { return !MessageBox::answered().isEmpty(); }, 30000));
    EXPECT_EQ(MessageBox::answered()[0].title, QStringLiteral("出错了"));
    EXPECT_EQ(MessageBox::answered()[0].text, QStringLiteral("图标生成失败"));
    // Answering the alert must also clear the error in the store.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app->store().errorText(); }));
}

TEST_F(Window, BannerComesWithANewerReleaseAndGoesWhenSkipped)
{
    test::HttpServer server;
    server.http().Get("/latest.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"version":"99.0"})", "application/json");
    });
    server.start();
    qputenv("VTX_UPDATE_URL", server.url("/latest.json").toUtf8());
    auto app = start();
    QWidget* banner = in<QWidget>(&app->window(), "banner");
    // Starting the app alone shows no banner; there is nothing to offer before a check has come
    // back.
    EXPECT_FALSE(banner->isVisible());
    app->updater().check(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner->isVisible(); }, 10000));
    EXPECT_EQ(in<QLabel>(banner, "bannerText")->text(),
              QStringLiteral("新版本 99.0 可用"));
    // Its × closes it for that version; another check of the same version leaves it closed.
    QTest::mouseClick(in<QPushButton>(banner, "closeBanner"), Qt::LeftButton);
    EXPECT_FALSE(banner->isVisible());
    // A banner that stays hidden proves something only once the second check is over, so the test
    // waits for its signal. The spy is connected first, so the signal cannot be missed.
    QSignalSpy handled(&app->updater(), &Updater::checkHandled);
    app->updater().check(false);
    ASSERT_TRUE(handled.wait(10000)) << "the second check came back";
    EXPECT_FALSE(banner->isVisible());
    banner->show(); // back by hand, to leave by the other way: skipping the version
    // The details button asks the same question as a manual check, where 1 means skip. The answer
    // is taken inside the click, so the banner can be checked straight after it.
    MessageBox::setNextAnswer(1);
    QTest::mouseClick(in<QPushButton>(banner, "bannerDetails"), Qt::LeftButton);
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(Window, DraggingRowsCallsTheStoresMove)
{
    test::expectOk(saveLinks(test::paths(), {{"1", "One", "u", std::nullopt, std::nullopt},
               {"2", "Two", "u", std::nullopt, std::nullopt},
               {"3", "Three", "u", std::nullopt, std::nullopt}}));
    auto app = start();
    QAbstractItemModel* model = app->content().list()->model();
    // mimeData() hands its object to the caller, so the test has to own it.
    std::unique_ptr<QMimeData> dragged(model->mimeData({model->index(0, 0)}));
    // Target row 3 is the place after the last row, so moving row 0 there turns One, Two, Three
    // into Two, Three, One. With a true result Qt's view would treat the move as accepted and
    // remove the dragged row itself, on top of the store's own reordering.
    EXPECT_FALSE(model->dropMimeData(dragged.get(), Qt::MoveAction, 3, 0, {})) << "the view must not remove rows itself";
    ASSERT_TRUE(test::settle(app->store()));
    QStringList names;
    for (const WebLink& l : loadLinks(test::paths()))
        names << l.name;
    EXPECT_EQ(names, (QStringList{"Two", "Three", "One"}));
    EXPECT_EQ(model->rowCount(), 3);
}

TEST_F(Window, RowsFollowTheViewsWidthAfterEveryResize)
{
    test::expectOk(saveLinks(test::paths(), {{"1", "One", "https://one.test/", std::nullopt, QStringList{"a", "b"}}}));
    auto app = start();
    QListView* list = app->content().list();
    // Wide, narrow, then in between, so the rows have to shrink and to grow again.
    for (const QSize size : {QSize(1100, 600), QSize(640, 440), QSize(900, 500)}) {
        app->window().resize(size);
        QApplication::processEvents();
        const QRect row = list->visualRect(list->model()->index(0, 0));
        EXPECT_LE(row.right(), list->viewport()->width()) << size.width();
        EXPECT_GE(row.width(), list->viewport()->width() - 2) << size.width();
        // A row still laid out for the 1100 wide window would have this button outside the visible
        // part after the change to 640.
        EXPECT_TRUE(list->viewport()->rect().contains(LinkRowDelegate::buttonRect(row, LinkRowDelegate::Delete)));
    }
}

// Return opens, Delete asks, F2 and Ctrl+E edit; Tab walks through the row's buttons and
// Return or Space presses the one that has the focus.
TEST_F(Window, TheKeyboardReachesEveryRowAction)
{
    test::expectOk(saveLinks(test::paths(), {{"1", "One", "https://one.test/", std::nullopt, std::nullopt},
               {"2", "Two", "https://two.test/", std::nullopt, std::nullopt}}));
    auto app = start();
    QListView* list = app->content().list();
    list->setFocus();
    // The second row is made current, so a key that acted on the first row would open or edit the
    // wrong link and be noticed.
    list->setCurrentIndex(list->model()->index(1, 0));

    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://two.test/")});

    for (const auto& [key, modifiers] : {std::pair{Qt::Key_F2, Qt::NoModifier}, std::pair{Qt::Key_E, Qt::ControlModifier}}) {
        QTest::keyClick(list, key, modifiers);
        ASSERT_TRUE(app->store().editing());
        EXPECT_EQ(app->store().editing()->id(), "2");
        // The editor is closed, the events it left are handled, and the focus goes back to the
        // list; the next key would otherwise not reach the row.
        app->store().setEditing(std::nullopt);
        QApplication::processEvents();
        list->setFocus();
    }

    // Cancels, so that both rows are still there for the walk with Tab.
    MessageBox::setNextAnswer(1);
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([] { return !MessageBox::answered().isEmpty(); }));
    EXPECT_EQ(MessageBox::answered()[0].title, QStringLiteral("删除「Two」？"));

    // Tab: open, edit, delete, then out of the list; Shift+Tab back in order.
    auto* delegate = static_cast<LinkRowDelegate*>(list->itemDelegate());
    list->setFocus();
    QList<int> walked;
    for (int i = 0; i < 3; ++i) {
        // The first Tab goes from the row as a whole to its first button, so three presses give
        // open, edit and delete.
        QTest::keyClick(list, Qt::Key_Tab);
        walked << delegate->focusedButton();
    }
    EXPECT_EQ(walked, (QList<int>{LinkRowDelegate::Open, LinkRowDelegate::Edit, LinkRowDelegate::Delete}));
    // The focus is on delete after the loop, so one step back is edit, and Space then has to open
    // the editor.
    QTest::keyClick(list, Qt::Key_Backtab);
    EXPECT_EQ(delegate->focusedButton(), LinkRowDelegate::Edit);
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_TRUE(app->store().editing());
    app->store().setEditing(std::nullopt);
    QApplication::processEvents();
    list->setFocus();
    // Puts the focus on the last button directly, so that a single Tab tests the way out of the
    // list.
    delegate->setFocusedButton(LinkRowDelegate::Delete);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_FALSE(list->hasFocus()) << "after the last button Tab leaves the list";
    // -1 means that no button has the focus. Coming back to the list later thus starts from the
    // row again.
    EXPECT_EQ(delegate->focusedButton(), -1);
}

TEST_F(Window, TheContextMenuOffersEveryRowAction)
{
    test::expectOk(saveLinks(test::paths(), {{"1", "One", "https://one.test/", std::nullopt, std::nullopt},
               {"2", "Two", "https://two.test/a", std::nullopt, std::nullopt}}));
    auto app = start();
    QListView* list = app->content().list();
    // Opens the menu of the second row, triggers the action with the given object name and closes
    // the menu again. EXPECT does not stop the helper, so the pointers are tested once more before
    // they are used.
    auto menuAction = [&](const char* name) {
        const QPoint at = list->visualRect(list->model()->index(1, 0)).center();
        emit list->customContextMenuRequested(at);
        auto* menu = list->findChild<QMenu*>("rowMenu");
        EXPECT_TRUE(menu && QTest::qWaitForWindowExposed(menu));
        QAction* action = menu ? menu->findChild<QAction*>(name) : nullptr;
        EXPECT_TRUE(action) << name;
        if (action)
            action->trigger();
        if (menu)
            menu->close();
        // Lets the closing finish before the next call searches for a menu with the same name.
        QApplication::processEvents();
    };
    QStringList names;
    {
        emit list->customContextMenuRequested(list->visualRect(list->model()->index(0, 0)).center());
        auto* menu = list->findChild<QMenu*>("rowMenu");
        ASSERT_TRUE(menu);
        // Separators carry no name and are left out, so the list below is exactly the commands in
        // their order.
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                names << action->objectName();
        menu->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(names, (QStringList{"openLink", "editLink", "copyAddress", "showLauncher", "deleteLink"}));
    // From the keyboard: Shift+F10, as the Menu key, opens it for the current row.
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    // The menu opened by key is for the current row and needs no mouse position.
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    QMenu* keyed = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (keyed = list->findChild<QMenu*>("rowMenu")) && keyed->isVisible(); }));
    keyed->close();
    QApplication::processEvents();

    menuAction("openLink");
    // value() gives an empty address if nothing was opened, so the comparison fails in the
    // ordinary way instead of reading past the end of the list.
    EXPECT_EQ(opened.value(0), QUrl("https://two.test/a"));
    menuAction("copyAddress");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://two.test/a");
    menuAction("showLauncher");
    // The folder with the launchers is opened, not a file in it.
    EXPECT_EQ(opened.value(1), QUrl::fromLocalFile(test::paths().appsDir));
    menuAction("editLink");
    ASSERT_TRUE(app->store().editing());
    EXPECT_EQ(app->store().editing()->id(), "2");
    app->store().setEditing(std::nullopt);
    // Set just before the delete command, which asks; 1 cancels.
    MessageBox::setNextAnswer(1);
    menuAction("deleteLink");
    ASSERT_TRUE(QTest::qWaitFor([] { return !MessageBox::answered().isEmpty(); }));
    EXPECT_EQ(MessageBox::answered()[0].title, QStringLiteral("删除「Two」？"));
}

// A real confirmation: Return chooses the safe button, and nothing is deleted.
TEST_F(Window, ReturnInTheDeleteConfirmationKeepsTheLink)
{
    test::expectOk(saveLinks(test::paths(), {{"1", "One", "https://one.test/", std::nullopt, std::nullopt}}));
    auto app = start();
    // No answer is set beforehand here, so a real message box comes up and can be tested with a
    // key.
    clickRowButton(*app, 0, LinkRowDelegate::Delete);
    QMessageBox* box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (box = app->window().findChild<QMessageBox*>()) && box->isVisible(); }));
    ASSERT_TRUE(box->defaultButton());
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("取消"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->store().toDelete().isEmpty(); }));
    // Had a deletion been started after all, it would have reached the disk by now, and the count
    // below would be 0.
    ASSERT_TRUE(test::settle(app->store()));
    EXPECT_EQ(loadLinks(test::paths()).size(), 1);
}

// A sentence of an alert stays on one line instead of wrapping after a few words.
TEST_F(Window, AlertsAreWideEnoughForTheirText)
{
    auto app = start();
    const QString text = QStringLiteral("没能更新这些启动入口的搜索名，请稍后再试一次。");
    // Shown with an empty callback, since only the layout is of interest.
    MessageBox::show(&app->window(), {QStringLiteral("出错了"), text, {QStringLiteral("好")}, 0, -1}, [](int) {});
    QMessageBox* box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (box = app->window().findChild<QMessageBox*>()) && box->isVisible(); }));
    // Qt's own internal object name for the label with the smaller text. The ASSERT after it makes
    // a change of that name show up plainly.
    auto* label = box->findChild<QLabel*>("qt_msgbox_informativelabel");
    ASSERT_TRUE(label);
    // As high as the text laid out on one endless line.
    EXPECT_EQ(label->heightForWidth(label->width()), label->heightForWidth(10000)) << label->width();
    box->close();
}

// Run in a child process with another language: prints texts of ours and of Qt's own.
TEST(MenuLanguage, PrintLabel)
{
    // In an ordinary run of all tests the variable is not set and this test skips itself; only the
    // child started below does the printing.
    if (qEnvironmentVariableIsEmpty("VINTARI_PRINT_MENU_LABEL"))
        GTEST_SKIP() << "runs as a child of MenuLanguage.FollowsTheFirstPreferredLanguage";
    test::TempHome::base();
    test::ensureApplication<QApplication>();
    KitelaneApp app(test::context());
    const auto* about = app.window().menuBar()->findChild<QAction*>("about");
    const auto* quit = app.window().menuBar()->findChild<QAction*>("quit");
    QLineEdit field;
    // The caller owns the menu that createStandardContextMenu() returns.
    std::unique_ptr<QMenu> standard(field.createStandardContextMenu());
    // May be null; an empty HINT line is printed then, and the comparison in the parent fails
    // instead of the child crashing.
    const auto* hint = app.content().findChild<QLabel*>("hint");
    // One KEY=text line for each label. The text of Qt's undo entry is cut at the tab, because the
    // shortcut follows it and is no part of the translation.
    for (const auto& [key, text] : {std::pair{"ABOUT", about->text()}, std::pair{"QUIT", quit->text()},
                                    std::pair{"UPDATE", app.updateAction()->text()},
                                    std::pair{"HINT", hint ? hint->text() : QString()},
                                    std::pair{"UNDO", standard->actions().first()->text().section('\t', 0, 0)}})
        std::printf("%s=%s\n", key, text.toUtf8().constData());
}

// Every text of the window, ours and Qt's standard ones, is in the first preferred language
// when it is Chinese, English or Japanese, and in Chinese otherwise.
TEST(MenuLanguage, FollowsTheFirstPreferredLanguage)
{
    // A preference list as given to the child, with the lines its output must contain.
    struct Row {
        const char* languages;
        QStringList lines;
    };
    const QStringList chinese{QStringLiteral("ABOUT=关于 Vintari(&A)"), QStringLiteral("QUIT=退出(&Q)"),
                              QStringLiteral("UPDATE=检查更新(&C)…"),
                              QStringLiteral("HINT=按 Super 键（或桌面的搜索），输入名称（或开头几个字母）回车即可打开"),
                              QStringLiteral("UNDO=撤消(&U)")};
    // The first and the last row show that only the first language counts: English wins with
    // Chinese behind it, while French gives Chinese although English comes second.
    const Row rows[] = {
        {"en_US:zh_CN",
         {"ABOUT=&About Vintari", "QUIT=&Quit", "UPDATE=&Check for Updates…",
          "HINT=Press Super (or your desktop's search), type a name or its first letters, then Return to open it",
          "UNDO=&Undo"}},
        {"ja_JP",
         {QStringLiteral("ABOUT=Vintari について(&A)"), QStringLiteral("QUIT=終了(&Q)"),
          QStringLiteral("UPDATE=アップデートを確認(&C)…"), QStringLiteral("UNDO=元に戻す(&U)")}},
        {"zh_CN", chinese},
        {"fr_FR:en_US", chinese},
    };
    for (const Row& row : rows) {
        // Each row gets a process of its own, so no text or translator of one language can remain
        // for the next.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VINTARI_PRINT_MENU_LABEL", "1");
        env.insert("VINTARI_TEST_LANGUAGE", row.languages);
        child.setProcessEnvironment(env);
        // /proc/self/exe is resolved here, in the parent, to the path of this test program. The
        // filter limits the child to the printing test, so it does not run this one again.
        child.start(QFileInfo("/proc/self/exe").canonicalFilePath(), {"--gtest_filter=MenuLanguage.PrintLabel"});
        ASSERT_TRUE(child.waitForFinished(30000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        // The child's output also holds the lines of the test framework, so each text is searched
        // for and not compared as a whole. The added line break makes sure that nothing follows
        // the expected text.
        for (const QString& line : row.lines)
            EXPECT_TRUE(out.contains(line + "\n")) << row.languages << ": " << out.toStdString();
    }
}

} // namespace
