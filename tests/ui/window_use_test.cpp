// The main window as a person with hundreds of links uses it: search, focus, undo, paste and
// drop, and what happens when no browser answers.
#include "icons/icon_render.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "ui/store.h"
#include "support/expect_ok.h"
#include "support/http_server.h"
#include "support/settle.h"
#include "support/temp_home.h"
#include "support/window_fixture.h"
#include "ui/content_view.h"
#include "ui/dialogs.h"
#include "ui/edit_view.h"
#include "ui/url_intake.h"

#include <httplib.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vintari;

namespace {

// Finds a descendant of the given type by its objectName, at any depth. A miss is reported with
// EXPECT because gtest's ASSERT macros return without a value and can't be used in a function that
// returns one. The caller then gets null, after the failure has been recorded with the name.
template <typename T>
T* in(QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// Puts a recording opener where the browser would be, so a test can check which addresses would
// have been opened. gtest builds a new fixture object for each test, so the record starts empty.
class WindowUse : public test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The lambda captures this fixture, while the opener it is stored in belongs to Desktop
        // and outlives it. TearDown therefore has to clear it, or a later open would write into a
        // destroyed object.
        Desktop::setOpener([this](const QUrl& url) { opened << url; });
    }
    void TearDown() override { Desktop::setOpener(nullptr); }

    static QList<WebLink> someLinks()
    {
        // The three differ in what finds them: the first by pinyin or by an address unlike its
        // name, the second by a keyword that is in neither its name nor its address. Tests index
        // rows by this order, so GitHub has to stay in the middle.
        return {{"1", QStringLiteral("招商银行"), "https://www.cmbchina.com/", std::nullopt, std::nullopt},
                {"2", "GitHub", "https://github.com/", std::nullopt, QStringList{"code"}},
                {"3", QStringLiteral("知乎"), "https://www.zhihu.com/", std::nullopt, std::nullopt}};
    }

    // Reads the names of the rows that are not hidden. A search hides rows but leaves them in the
    // model, so a model row is also an index into the store's links. The lookup would give wrong
    // names if the two orders ever differed.
    static QStringList shownNames(KitelaneApp& app)
    {
        QStringList names;
        QListView* list = app.content().list();
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (!list->isRowHidden(row))
                names << app.store().links()[row].name;
        return names;
    }

    // Addresses handed to the opener, in call order.
    QList<QUrl> opened;
};

TEST_F(WindowUse, SearchFindsNamesByPinyinKeywordAndAddress)
{
    // Saved before start(), so that the window comes up with these links already in it.
    test::expectOk(saveLinks(test::paths(), someLinks()));
    auto app = start();
    auto* search = in<QLineEdit>(&app->window(), "search");
    // "zsyh" is the initials of zhao shang yin hang, and "yinhang" is the full spelling of the
    // last two characters, so a match may begin inside a name. "ZhiHu" shows that case is ignored,
    // "code" matches a keyword, and "cmbchina" appears only in an address. The empty query comes
    // last and must bring every row back.
    const std::pair<const char*, QStringList> rows[] = {
        {"zsyh", {QStringLiteral("招商银行")}},   {"yinhang", {QStringLiteral("招商银行")}},
        {"银行", {QStringLiteral("招商银行")}},   {"ZhiHu", {QStringLiteral("知乎")}},
        {"code", {"GitHub"}},                      {"cmbchina", {QStringLiteral("招商银行")}},
        {"", {QStringLiteral("招商银行"), "GitHub", QStringLiteral("知乎")}},
    };
    for (const auto& [query, names] : rows) {
        // The rows are checked straight after setText, without waiting, so filtering has to finish
        // within that call.
        search->setText(QString::fromUtf8(query));
        EXPECT_EQ(shownNames(*app), names) << query;
    }
    // Nothing found says so.
    search->setText("xyzzy");
    auto* stack = app->content().findChild<QStackedWidget*>();
    EXPECT_EQ(stack->currentWidget()->objectName(), "noResults");
    EXPECT_EQ(in<QLabel>(&app->window(), "noResults")->text(), QStringLiteral("没有找到「xyzzy」"));
    // Escape clears, a second one goes back to the list.
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_TRUE(search->text().isEmpty());
    // Clearing the text must also swap the stack back from the message page to the list.
    EXPECT_EQ(stack->currentWidget(), app->content().list());
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_TRUE(app->content().list()->hasFocus());
    // Typing in the list searches; Ctrl+F goes to the field.
    QTest::keyClicks(app->content().list(), "gh");
    // keyClicks sends both letters to the list itself, even once focus has moved. The list
    // therefore has to pass the text on, and the first letter must not be lost in the change of
    // focus.
    EXPECT_EQ(search->text(), "gh");
    EXPECT_TRUE(search->hasFocus());
    // Focus leaves the field first, otherwise the Ctrl+F check would pass without the shortcut
    // doing anything.
    app->content().list()->setFocus();
    QTest::keyClick(&app->window(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(search->hasFocus());
}

TEST_F(WindowUse, TheListAlwaysShowsItsCurrentRow)
{
    // One link is the edge case where Down has nowhere to go: with 1 link the current row stays 0,
    // with 3 it becomes 1.
    for (const qsizetype count : {1, 3}) {
        test::expectOk(saveLinks(test::paths(), someLinks().mid(0, count)));
        auto app = start();
        QListView* list = app->content().list();
        // The tab reason imitates arriving by keyboard, with no click that would pick a row.
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(list->currentIndex().isValid()) << count;
        EXPECT_EQ(list->currentIndex().row(), 0) << "focus shows the first row";
        // Current and selected are separate states in Qt's item views, so both are checked.
        EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentIndex().row(), count > 1 ? 1 : 0) << "Down from the top goes to the second row";
        app.reset();
    }
}

TEST_F(WindowUse, ADeleteIsUndoneWithItsLauncherInItsPlace)
{
    auto app = start();
    for (const WebLink& link : someLinks()) {
        // Links go in through the store rather than saveLinks() because the test needs the
        // launcher and icon that saving produces. Only the name and address come from someLinks();
        // the id and appName are read back from the store afterwards.
        ASSERT_TRUE(app->store().save(std::nullopt, link.name, link.url, {}, renderIcon(std::nullopt, link.name)));
        test::settle(app->store());
    }
    ASSERT_EQ(app->store().links().size(), 3);
    // Taken by value, since the entry in the store's list disappears with the delete. The middle
    // link is used so that an undo that merely appended it would show up as a wrong position.
    const WebLink middle = app->store().links()[1];
    const QString launcher = test::paths().appsDir + '/' + *middle.appName;
    ASSERT_TRUE(QDir(launcher).exists());
    app->store().deleteLink(middle);
    test::settle(app->store());
    // The launcher must be seen to go, or finding it after the undo would prove nothing.
    ASSERT_FALSE(QDir(launcher).exists());
    auto* bar = in<QWidget>(&app->window(), "undoBar");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(in<QLabel>(&app->window(), "undoText")->text(), QStringLiteral("已删除「GitHub」，启动入口在回收站"));

    QTest::keyClick(&app->window(), Qt::Key_Z, Qt::ControlModifier);
    test::settle(app->store());
    ASSERT_EQ(app->store().links().size(), 3);
    EXPECT_EQ(app->store().links()[1].id, middle.id) << "back in its place";
    // The order is checked in memory and again on disk, since either could be restored without the
    // other.
    EXPECT_EQ(loadLinks(test::paths())[1].id, middle.id);
    EXPECT_TRUE(QDir(launcher).exists()) << "the launcher came back from the Trash";
    EXPECT_TRUE(QFile::exists(test::paths().iconPNG(middle.id)));
    // An undo uses up its entry, so a second Ctrl+Z has nothing to restore and the bar goes away.
    EXPECT_TRUE(app->store().undoableDelete().isEmpty());
    EXPECT_FALSE(bar->isVisible());
}

// Several links at once by the keyboard: Shift+Down grows the selection, Ctrl+A takes all,
// Delete asks once, and one Ctrl+Z brings every one back in its place with its launcher.
TEST_F(WindowUse, SeveralLinksGoWithOneConfirmationAndComeBackWithOneUndo)
{
    auto app = start();
    for (const WebLink& link : someLinks()) {
        ASSERT_TRUE(app->store().save(std::nullopt, link.name, link.url, {}, renderIcon(std::nullopt, link.name)));
        test::settle(app->store());
    }
    // A copy of the ids, order and launcher names, compared with what the undo brings back.
    const QList<WebLink> before = app->store().links();
    ASSERT_EQ(before.size(), 3);
    QListView* list = app->content().list();
    list->setFocus();
    EXPECT_EQ(app->content().selectedLinks().value(0).id, before.last().id) << "a link just added is selected";
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list. It reduces the selection to row 0 and makes that row the start from which Shift+Down
    // extends.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).topLeft() + QPoint(60, 10));
    EXPECT_EQ(app->content().selectedLinks().size(), 1);
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(app->content().selectedLinks().size(), 2) << "Shift+Down adds the next row";
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(app->content().selectedLinks().size(), 3) << "Ctrl+A selects every link";

    // The record of answered boxes is static and keeps growing, so it is emptied first; an old
    // entry would end the wait below at once. The answer is set before the key is pressed, ready
    // for the box when it appears. Answer 0 carries out the delete.
    MessageBox::clearAnswered();
    MessageBox::setNextAnswer(0);
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([] { return !MessageBox::answered().isEmpty(); }));
    EXPECT_EQ(MessageBox::answered().size(), 1) << "one confirmation for all";
    EXPECT_EQ(MessageBox::answered()[0].title, QStringLiteral("删除 3 个网址？"));
    // The list empties before the work on disk is done, so this wait comes before settle() and the
    // disk checks come after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->store().links().isEmpty(); })) << "gone from the list at once";
    test::settle(app->store());
    EXPECT_FALSE(app->store().errorText()) << app->store().errorText().value_or(QString()).toStdString();
    EXPECT_TRUE(loadLinks(test::paths()).isEmpty());
    // No launcher folder may be left behind, whichever link it belonged to.
    EXPECT_TRUE(QDir(test::paths().appsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(in<QLabel>(&app->window(), "undoText")->text(), QStringLiteral("已删除 3 个网址，启动入口在回收站"));

    // From the search field too: it has nothing of its own to undo.
    auto* search = in<QLineEdit>(&app->window(), "search");
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Z, Qt::ControlModifier);
    test::settle(app->store());
    // Stops here if the count is wrong, since the loop below indexes three entries.
    ASSERT_EQ(loadLinks(test::paths()).size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(app->store().links()[i].id, before[i].id) << "each back in its place";
        EXPECT_EQ(loadLinks(test::paths())[i].id, before[i].id);
        EXPECT_TRUE(QDir(test::paths().appsDir + '/' + *before[i].appName).exists()) << "launchers back from the Trash";
        EXPECT_TRUE(QFile::exists(test::paths().iconPNG(before[i].id)));
    }
    EXPECT_TRUE(app->store().undoableDelete().isEmpty());
    EXPECT_EQ(app->content().selectedLinks().size(), 3) << "what came back is selected";
}

TEST_F(WindowUse, PastedOrDroppedAddressesBecomeLinks)
{
    test::HttpServer server;
    // The page is served locally, so the test needs no network. Its title has a suffix, and the
    // name expected below is just the part before " - ".
    server.http().Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<title>招商银行 - 首页</title>", "text/html");
    });
    server.start();
    auto app = start();

    // One address: the editor, with the page's own name once it arrives.
    QGuiApplication::clipboard()->setText("  " + server.url("/") + "\n");
    // With focus in the search field, Ctrl+V would be an ordinary paste into it.
    app->content().list()->setFocus();
    QTest::keyClick(&app->window(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->content().sheet() != nullptr; }));
    EditView* sheet = app->content().sheet();
    // The clipboard text had spaces in front and a newline behind; the editor must show the bare
    // address.
    EXPECT_EQ(in<QLineEdit>(sheet, "url")->text(), server.url("/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return in<QLineEdit>(sheet, "name")->text() == QStringLiteral("招商银行"); }, 10000));
    QTest::keyClick(sheet, Qt::Key_Escape);
    // The old sheet has to be gone before the next paste, because the next wait is for a sheet
    // that is not null and the old one would satisfy it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->content().sheet() == nullptr; }));

    // One that does not answer (nothing listens on port 9): a name from the address, and why.
    QGuiApplication::clipboard()->setText("http://127.0.0.1:9/");
    // Shortcuts and keyboard focus both need an active window, so the test makes sure of that
    // after the sheet has closed.
    app->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->window()));
    app->content().list()->setFocus();
    QTest::keyClick(&app->window(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->content().sheet() != nullptr; }));
    sheet = app->content().sheet();
    ASSERT_TRUE(QTest::qWaitFor([&] { return in<QLineEdit>(sheet, "name")->text() == "127.0.0.1"; }, 10000));
    // Only the start of the note is compared, which leaves the rest of its wording free.
    EXPECT_TRUE(in<QLabel>(sheet, "note")->text().startsWith(QStringLiteral("没能打开这个网页（http://127.0.0.1:9/：无法连接服务器）")))
        << in<QLabel>(sheet, "note")->text().toStdString();
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->content().sheet() == nullptr; }));

    // Several, as a browser drags them: the bookmark list, titles kept.
    QMimeData data;
    const QString moz = QStringLiteral("https://a.test/\nA site\nhttps://b.test/\nB site");
    // This format carries UTF-16 text with addresses and titles on alternate lines. size() counts
    // 16-bit units, so the byte length is twice that: 45 units here make 90 bytes.
    data.setData("text/x-moz-url", QByteArray(reinterpret_cast<const char*>(moz.utf16()), moz.size() * 2));
    const QList<ArrivedLink> arrived = arrivedLinks(data);
    ASSERT_EQ(arrived.size(), 2);
    EXPECT_EQ(arrived[1].title, "B site");
    // The enter event comes first, as in a real drag, where a drop follows only if the enter was
    // accepted. Both events are sent directly to the content view, so no pointer has to move.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&app->content(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&app->content(), &drop);
    ASSERT_TRUE(app->content().bookmarkDialog());
    EXPECT_EQ(app->content().bookmarkDialog()->findChild<QLabel*>("count")->text(),
              QStringLiteral("已选 2 个书签，其中 0 个会跳过"));
    // Rejected, so the two bookmarks are not added.
    static_cast<QDialog*>(app->content().bookmarkDialog())->reject();

    // Plain text and uri-lists too; what is not a web address is left out.
    QMimeData text;
    // Two of these count: example.com, although it has no scheme, and the https address. The plain
    // words, the mailto address and the file address do not.
    text.setText("see example.com and https://x.test/a mailto:a@b.test file:///etc/passwd");
    EXPECT_EQ(arrivedLinks(text).size(), 2);
    QMimeData uris;
    uris.setUrls({QUrl("https://u.test/"), QUrl::fromLocalFile("/tmp/x")});
    EXPECT_EQ(arrivedLinks(uris).size(), 1);
    test::settle(app->store());
}

// Rows are items named by their links with the actions their painted buttons offer; every
// control has a name. (The accessibility-bus test reads the same through AT-SPI.)
TEST_F(WindowUse, RowsAndControlsSpeakToAssistiveTechnology)
{
    test::expectOk(saveLinks(test::paths(), someLinks()));
    auto app = start();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(app->content().list());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("网址列表"));
    ASSERT_EQ(list->childCount(), 3);
    // Child 1 is GitHub, the one link with a keyword, so the description can be checked with its
    // keyword part.
    QAccessibleInterface* row = list->child(1);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_EQ(row->text(QAccessible::Name), "GitHub");
    EXPECT_EQ(row->text(QAccessible::Description), QStringLiteral("https://github.com/，关键词：code"));
    EXPECT_EQ(list->indexOfChild(row), 1);
    ASSERT_TRUE(row->actionInterface());
    // The default action is named for what it does; a bridge's plain "press" still opens.
    EXPECT_EQ(row->actionInterface()->actionNames(), (QStringList{"Open", "Edit", "Delete"}));
    EXPECT_EQ(row->actionInterface()->localizedActionName("Open"), QStringLiteral("打开"));
    row->actionInterface()->doAction("Open");
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://github.com/")});
    // The same row opened a second time, which takes the record from one address to two.
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened.size(), 2);

    // Tab onto a row's buttons: the row's name says which button the keyboard is on.
    QListView* view = app->content().list();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Tab);
    // The same interface object gives a new name after each Tab, so the name has to be worked out
    // when asked for, not stored when the object is made.
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("GitHub：打开按钮"));
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("GitHub：编辑按钮"));
    QTest::keyClick(view, Qt::Key_Backtab);
    QTest::keyClick(view, Qt::Key_Backtab);
    EXPECT_EQ(row->text(QAccessible::Name), "GitHub") << "back on the row itself";
    MessageBox::setNextAnswer(1); // "取消"
    row->actionInterface()->doAction("Delete");
    // value(0) gives an empty entry if no box was shown, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(MessageBox::answered().value(0).title, QStringLiteral("删除「GitHub」？"));
    in<QLineEdit>(&app->window(), "search")->setText("x"); // its clear button shows, and is named
    QApplication::processEvents();
    bool clearNamed = false;
    // The clear button is a QToolButton that QLineEdit creates internally, so it is found by type
    // and recognised by its accessible name.
    for (QToolButton* button : in<QLineEdit>(&app->window(), "search")->findChildren<QToolButton*>())
        clearNamed = clearNamed || (button->isVisibleTo(&app->window()) && button->accessibleName() == QStringLiteral("清除搜索"));
    EXPECT_TRUE(clearNamed);

    for (QWidget* control : app->window().findChildren<QWidget*>()) {
        // Every control the keyboard or a pointer reaches has a name: the search field's clear button too.
        if (!control->isVisibleTo(&app->window()) || !(qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractButton*>(control)))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << control->objectName().toStdString();
    }
}

// When nothing opens an address, the window says why instead of nothing happening.
TEST_F(WindowUse, AnOpenThatNothingAnswersIsShown)
{
    test::expectOk(saveLinks(test::paths(), someLinks().mid(0, 1)));
    // Takes the fixture's recorder out, so that opening goes through to the xdg-open program.
    Desktop::setOpener(nullptr);
    const QString bin = test::TempHome::base() + "/bin";
    QDir().mkpath(bin);
    test::writeFile(bin + "/xdg-open", "#!/bin/sh\necho 'xdg-open: no method available for opening' >&2\nexit 3\n");
    QFile::setPermissions(bin + "/xdg-open", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ':' + path);
    MessageBox::setNextAnswer(0);
    auto app = start();
    app->content().list()->setFocus();
    QTest::keyClick(app->content().list(), Qt::Key_Return);
    const bool told = QTest::qWaitFor([] { return !MessageBox::answered().isEmpty(); }, 10000);
    // PATH belongs to the whole process, and a failed ASSERT returns from the test at once. The
    // result of the wait is therefore kept in a variable and PATH restored before it is checked.
    qputenv("PATH", path);
    ASSERT_TRUE(told);
    EXPECT_EQ(MessageBox::answered()[0].title, QStringLiteral("「招商银行」没有打开"));
    // The words come from what the script wrote to standard error, so that output must reach the
    // user.
    EXPECT_TRUE(MessageBox::answered()[0].text.contains("no method available")) << MessageBox::answered()[0].text.toStdString();
}

} // namespace
