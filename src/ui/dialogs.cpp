/*
 * Puts up alerts, file panels, the bookmark source menu and xdg-open, and lets a preset value
 * stand in for each of them. Before a dialog is built, a file-level optional is checked; when it
 * is set, std::exchange empties it and its value counts as the user's answer, so one preset serves
 * one dialog. The URL opener differs: it stays until setOpener replaces it. Alerts are built by
 * makeBox, and their results are positions in AlertSpec::buttons.
 */
#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QDir>
#include <QFileDialog>
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QLabel>
#include <QUrl>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace vintari {
namespace {

// An optional rather than a marker number, because -1 is itself an answer: the alert was dismissed
// without a button.
std::optional<int> nextAnswer;
QList<AlertSpec> answeredAlerts;
std::optional<QString> nextFileName;

// A message box wraps its text at a narrow width of its own; a short text should stay on one
// line and a long one wrap at a comfortable reading width.
void widenForText(QMessageBox* box)
{
    // These are the names QMessageBox gives its own labels. The informative one exists only when
    // there is informative text, so a lookup may find nothing.
    for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
        auto* label = box->findChild<QLabel*>(QLatin1String(name));
        if (!label)
            continue;
        const QFontMetrics metrics(label->font());
        int widest = 0;
        for (const QString& line : label->text().split('\n'))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // A widest line of 200 pixels gives 224, raised to 280; 400 gives 424; 700 gives 724, cut
        // to 520, and the text wraps.
        label->setMinimumWidth(std::clamp(widest + 24, 280, 520));
    }
}

// Fills `buttons` in the order of alert.buttons, whatever order the style shows them in, so a
// position in the list is the index callers report. The caller shows the box and sees to its
// deletion.
QMessageBox* makeBox(QWidget* parent, const AlertSpec& alert, QList<QAbstractButton*>& buttons)
{
    auto* box = new QMessageBox(parent);
    box->setWindowTitle(alert.title);
    box->setText(alert.title);
    box->setInformativeText(alert.text);
    box->setIcon(QMessageBox::NoIcon);
    for (int i = 0; i < alert.buttons.size(); ++i) {
        // Cancel is tested first, so a button that is both cancel and destructive gets the reject
        // role.
        const auto role = i == alert.cancelButton        ? QMessageBox::RejectRole
                          : i == alert.destructiveButton ? QMessageBox::DestructiveRole
                                                        : QMessageBox::AcceptRole;
        buttons << box->addButton(alert.buttons[i], role);
    }
    // Return must never confirm something that cannot be undone: then the safe choice is the default.
    const int defaultButton = alert.destructiveButton >= 0 && alert.cancelButton >= 0 ? alert.cancelButton : 0;
    // For two buttons with destructive 0 and cancel 1 the default is 1; without a cancel button it
    // is 0. An empty list has no element to index.
    if (!buttons.isEmpty())
        box->setDefaultButton(qobject_cast<QPushButton*>(buttons[defaultButton]));
    if (alert.cancelButton >= 0)
        box->setEscapeButton(buttons[alert.cancelButton]);
    widenForText(box);
    return box;
}

// Logs the alert only when a preset answers it, so alerts shown to a person never appear in
// answered().
std::optional<int> takeNextAnswer(const AlertSpec& alert)
{
    if (!nextAnswer)
        return std::nullopt;
    answeredAlerts << alert;
    return std::exchange(nextAnswer, std::nullopt);
}

} // namespace

void MessageBox::show(QWidget* parent, const AlertSpec& alert, std::function<void(int)> done)
{
    if (const auto answer = takeNextAnswer(alert)) {
        // Like a real alert, an answered one goes with its window.
        QObject* context = parent ? static_cast<QObject*>(parent) : QCoreApplication::instance();
        // Goes through the event loop so that `done` runs after show has returned, as it does with
        // a real box.
        QTimer::singleShot(0, context, [done, a = *answer] { done(a); });
        return;
    }
    QList<QAbstractButton*> buttons;
    QMessageBox* box = makeBox(parent, alert, buttons);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The button list is captured by value, since the local one is gone when the box finishes.
    // With no clicked button, indexOf gets null and yields -1.
    QObject::connect(box, &QMessageBox::finished, box, [box, buttons, done] {
        done(int(buttons.indexOf(box->clickedButton())));
    });
    box->open();
}

int MessageBox::exec(QWidget* parent, const AlertSpec& alert)
{
    if (const auto answer = takeNextAnswer(alert))
        return *answer;
    QList<QAbstractButton*> buttons;
    QMessageBox* box = makeBox(parent, alert, buttons);
    box->exec();
    // Read before the delete, because the clicked button belongs to the box.
    const int index = int(buttons.indexOf(box->clickedButton()));
    delete box;
    return index;
}

void informUser(QWidget* parent, const QString& title, const QString& text)
{
    AlertSpec alert;
    alert.title = title;
    alert.text = text;
    alert.buttons = {QCoreApplication::translate("vintari::ContentView", "好")};
    // The only button is also the cancel button, so Escape closes the alert.
    alert.cancelButton = 0;
    MessageBox::show(parent, alert, [](int) {});
}

void MessageBox::setNextAnswer(int index) { nextAnswer = index; }
QList<AlertSpec> MessageBox::answered() { return answeredAlerts; }
// Empties only the log; an answer set but not yet used stays pending.
void MessageBox::clearAnswered() { answeredAlerts.clear(); }

// Calls `ask` only when no path is preset. Qt's file panels return an empty string on cancel, so
// one test covers both a cancelled panel and an empty preset.
static std::optional<QString> answerOr(const std::function<QString()>& ask)
{
    const QString path = nextFileName ? *std::exchange(nextFileName, std::nullopt) : ask();
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

std::optional<QString> FileDialog::openImage(QWidget* parent)
{
    return answerOr([parent] {
        // The patterns stay outside translate, so a translation can change the label but not which
        // files match.
        return QFileDialog::getOpenFileName(
            parent, QCoreApplication::translate("FileDialog", "选择图片"), QString(),
            QCoreApplication::translate("FileDialog", "图片") + QStringLiteral(" (*.png *.jpg *.jpeg *.gif *.bmp *.ico *.webp *.svg *.svgz)"));
    });
}

std::optional<QString> FileDialog::openBookmarks(QWidget* parent)
{
    return answerOr([parent] {
        // Bookmarks and places.sqlite are whole file names, not extensions; the double semicolon
        // separates the two filters.
        return QFileDialog::getOpenFileName(
            parent, QCoreApplication::translate("FileDialog", "从浏览器书签导入"), QDir::homePath(),
            QCoreApplication::translate("FileDialog", "书签文件") + QStringLiteral(" (*.html *.htm *.json Bookmarks places.sqlite);;")
                + QCoreApplication::translate("FileDialog", "所有文件") + QStringLiteral(" (*)"));
    });
}

std::optional<QString> FileDialog::saveBookmarks(QWidget* parent)
{
    return answerOr([parent] {
        return QFileDialog::getSaveFileName(parent, QCoreApplication::translate("FileDialog", "导出为书签文件"),
                                            QDir::homePath() + QStringLiteral("/vintari-bookmarks.html"),
                                            QCoreApplication::translate("FileDialog", "书签文件") + QStringLiteral(" (*.html)"));
    });
}

// The three panels share this one slot: whichever asks next takes the path.
void FileDialog::setNextFileName(const QString& path) { nextFileName = path; }

static std::optional<int> nextSourceChoice;

// Under the pointer when it is over the window, else in the window's middle.
static QPoint menuPosition(QWidget* parent)
{
    QWidget* window = parent ? parent->window() : nullptr;
    if (!window)
        return QCursor::pos();
    // rect() is in the window's own coordinates, so the pointer is mapped before the test; the
    // returned point is global, as QMenu::exec expects.
    const QPoint pointer = window->mapFromGlobal(QCursor::pos());
    return window->rect().contains(pointer) ? QCursor::pos() : window->mapToGlobal(window->rect().center());
}

// With three profiles the result is 0 to 2 for a profile, 3 for the file entry and -1 when the
// menu is dismissed.
static int askSource(QWidget* parent, const QList<BrowserProfile>& profiles)
{
    QMenu menu(parent);
    menu.setObjectName("bookmarkSources");
    menu.setAccessibleName(QCoreApplication::translate("FileDialog", "从浏览器书签导入"));
    for (qsizetype i = 0; i < profiles.size(); ++i) {
        // Both values go into one arg call, so a %2 inside a browser's name is not taken for a
        // placeholder.
        QAction* action = menu.addAction(QStringLiteral("%1 — %2").arg(profiles[i].browser, profiles[i].profile));
        action->setToolTip(profiles[i].folder);
        action->setData(int(i));
    }
    menu.setToolTipsVisible(true);
    menu.addSeparator();
    menu.addAction(QCoreApplication::translate("FileDialog", "选择文件…"))->setData(int(profiles.size()));
    const QAction* chosen = menu.exec(menuPosition(parent));
    return chosen ? chosen->data().toInt() : -1;
}

// The preset file name is only tested here; openBookmarks consumes it. With both presets set, the
// source choice is used first and the path stays for the panel.
std::optional<QString> FileDialog::chooseBookmarkSource(QWidget* parent, const QList<BrowserProfile>& profiles)
{
    // A test that answered the file panel already chose "Choose a file…".
    if (profiles.isEmpty() || (nextFileName && !nextSourceChoice))
        return openBookmarks(parent);
    const int choice = nextSourceChoice ? *std::exchange(nextSourceChoice, std::nullopt) : askSource(parent, profiles);
    if (choice < 0)
        return std::nullopt;
    // The result here is a profile's folder, while the panel gives a file, so callers must accept
    // both.
    if (choice < profiles.size())
        return profiles[choice].folder;
    return openBookmarks(parent);
}

void FileDialog::setNextSourceChoice(int index) { nextSourceChoice = index; }

static std::function<void(const QUrl&)>& opener()
{
    static std::function<void(const QUrl&)> value;
    return value;
}

void Desktop::openUrl(const QUrl& url, std::function<void(const QString&)> failed)
{
    // A replacement opener gets the address alone; `failed` is not called on this path.
    if (opener()) {
        opener()(url);
        return;
    }
    // xdg-open's status says whether anything answered; it may wait for the browser it
    // started, so it runs on its own and is never killed with the window.
    auto* process = new QProcess;
    // Joins standard error to the output, so the single readAll below also gets the error
    // messages.
    process->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(process, &QProcess::finished, process, [process, failed](int status, QProcess::ExitStatus how) {
        // The process has no parent and must free itself, deferred because this runs inside its
        // own signal.
        process->deleteLater();
        if ((how == QProcess::NormalExit && status == 0) || !failed)
            return;
        // Whole lines, the last ones (where a program says what went wrong), never cut mid-line.
        QStringList lines = QString::fromLocal8Bit(process->readAll()).trimmed().split('\n', Qt::SkipEmptyParts);
        // Of ten lines, those from index 4 on remain.
        if (lines.size() > 6)
            lines = lines.mid(lines.size() - 6);
        for (QString& line : lines)
            if (line.size() > 300)
                line = line.left(299) + QChar(0x2026);
        const QString said = lines.join('\n');
        failed(said.isEmpty() ? QCoreApplication::translate("Desktop", "xdg-open 结束时的状态是 %1").arg(status) : said);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        // Other errors, such as a crash, are followed by `finished`, which reports them; only a
        // failed start never gets there. Without this test a crash would be reported twice.
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        if (failed)
            failed(QCoreApplication::translate("Desktop", "找不到 xdg-open（在 xdg-utils 里）"));
    });
    // The address is one argument passed without a shell, so characters such as & need no quoting.
    process->start(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

void Desktop::setOpener(std::function<void(const QUrl&)> value) { opener() = std::move(value); }

} // namespace vintari
