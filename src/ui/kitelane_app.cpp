/*
 * Builds the windowed application and decides when it may end. The constructor makes the store,
 * the updater and the main window in that order, then wires menus, status bar and close handling
 * to them. Quitting and closing meet in requestQuit(), which uses the store's pending count and
 * one flag: with work pending, the first request only sets the flag, and the quit follows when the
 * count reaches zero. The static run() owns the whole life: application object, shell, start
 * arguments, event loop, then a wait for the thread pool.
 */
#include "ui/kitelane_app.h"

#include "ui/store.h"
#include "ui/content_view.h"
#include "ui/dialogs.h"
#include "ui/main_menus.h"
#include "ui/symbols.h"
#include "ui/translations.h"
#include "ui/url_intake.h"
#include "ui/updater.h"
#include "ui/about_dialog.h"

#include <QApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QMessageBox>
#include <QStatusBar>
#include <QThreadPool>

#include <functional>

namespace vintari {
namespace {

// Lets a window close only when `allow` says so.
class CloseGuard : public QObject {
public:
    // The guard is a child of `parent`, so whatever `allow` captures has to live at least as long
    // as that object.
    CloseGuard(QObject* parent, std::function<bool()> allow) : QObject(parent), allow_(std::move(allow)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // `allow_` is asked for close events alone, because the type is tested first. That matters
        // since the callback may act as well as answer: here it can start a quit.
        if (event->type() == QEvent::Close && !allow_()) {
            // ignore() tells Qt the close was refused, and returning true keeps the event from the
            // window's own handler, which could accept it again.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> allow_;
};

// The window opens inside the screen's available area at any scale: its minimum fits a
// 1280 × 800 screen at scale 2 (640 × 400 points, less a panel).
void placeOnScreen(QMainWindow& window)
{
    // Set before the sizes below are worked out, since the resize reads minimumSize() back.
    window.setMinimumSize(460, 320);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(720, 520);
        return;
    }
    const QRect area = screen->availableGeometry();
    // Nine tenths of the area, but at most 720 × 520. An area of 640 × 400 gives 576 × 360, and
    // one of 1920 × 1080 gives the full 720 × 520. Multiplying before dividing keeps the integer
    // arithmetic from falling to zero.
    const QSize wanted(std::min(720, area.width() * 9 / 10), std::min(520, area.height() * 9 / 10));
    window.resize(wanted.expandedTo(window.minimumSize()).boundedTo(area.size()));
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}

} // namespace

void WindowPrompts::inform(const QString& title, const QString& body)
{
    MessageBox::exec(window_, {title, body, {QCoreApplication::translate("KitelaneApp", "好")}, 0, -1});
}

int WindowPrompts::choose(const QString& title, const QString& body, const QStringList& buttons)
{
    // The fourth value is the index of the last button, 2 for three buttons, so the order in which
    // callers list their buttons matters.
    return MessageBox::exec(window_, {title, body, buttons, int(buttons.size()) - 1, -1});
}

void WindowPrompts::openUrl(const QUrl& url) { Desktop::openUrl(url); }

// The members are initialised in the order the header declares them, and this relies on it: the
// updater takes `fetch` from the store's context, because `context` itself has been moved from by
// then. The comma expression makes installTranslations() run before the Store is constructed.
KitelaneApp::KitelaneApp(Context context)
    // Texts are translated when they are made, the store's first messages included.
    : store_((installTranslations(), std::make_unique<Store>(std::move(context)))), updater_(std::make_unique<Updater>(prompts_, QStringLiteral(VINTARI_VERSION), store_->context().fetch)),
      window_(std::make_unique<QMainWindow>())
{
    // `prompts_` holds a reference to this pointer, not a copy, so the updater's message boxes get
    // their parent window from here on. Until this line the pointer is null.
    windowPointer_ = window_.get();
    window_->setWindowTitle(QStringLiteral("Vintari"));
    QApplication::setWindowIcon(programIcon());
    content_ = new ContentView(*store_, *updater_, window_.get());
    window_->setCentralWidget(content_);
    placeOnScreen(*window_);

    const MenuActions actions = buildMenus(*window_, *content_, *store_,
        {[this] { updater_->check(true); }, [this] { showAbout(); }, [this] { requestQuit(); },
         [this] { MessageBox::show(window_.get(), {QCoreApplication::translate("KitelaneApp", "键盘快捷键"), keyboardHelpText(),
                                                   {QCoreApplication::translate("KitelaneApp", "好")}, 0, 0},
                                   [](int) {}); }});
    updateAction_ = actions.checkForUpdates;
    // The status strip shows only while it has something to say.
    QStatusBar* status = window_->statusBar();
    status->hide();
    QObject::connect(status, &QStatusBar::messageChanged, status, [status](const QString& message) {
        status->setVisible(!message.isEmpty());
    });
    // A check asked for can take a while: the command and the status bar say it is running.
    QObject::connect(updater_.get(), &Updater::checkingOnRequestChanged, window_.get(), [this] {
        // The state is read back from the updater, so one handler serves both the start and the
        // end of a check.
        const bool checking = updater_->checkingOnRequest();
        updateAction_->setEnabled(!checking);
        updateAction_->setText(checking ? QCoreApplication::translate("KitelaneApp", "正在检查更新…")
                                        : QCoreApplication::translate("Menus", "检查更新(&C)…"));
        if (checking)
            window_->statusBar()->showMessage(QCoreApplication::translate("KitelaneApp", "正在检查更新…"));
        else
            window_->statusBar()->clearMessage();
    });
    // The second half of a delayed quit. The flag keeps ordinary saves, which also bring the count
    // down to zero, from ending the program.
    QObject::connect(store_.get(), &Store::pendingChanged, window_.get(), [this] {
        if (quitRequested_ && store_->pending() == 0)
            QCoreApplication::quit();
    });
    // The window owns the guard. As `window_` is declared after the store and the updater, it is
    // destroyed before them, so the callback never outlives what it reads.
    window_->installEventFilter(new CloseGuard(window_.get(), [this] {
        if (store_->pending() == 0 || quitRequested_)
            return true;
        // The first close with work pending becomes a quit request and the window stays open. A
        // second close finds the flag set and goes through.
        requestQuit();
        return false;
    }));
}

void KitelaneApp::showAbout()
{
    // open() returns at once, so the dialog lives on the heap and deletes itself when closed.
    auto* about = new AboutDialog(*content_, window_.get());
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->open();
}

void KitelaneApp::requestQuit()
{
    // With two saves pending, the first call falls through and sets the flag; a second call quits
    // without waiting for the count.
    if (store_->pending() == 0 || quitRequested_) {
        QCoreApplication::quit();
        return;
    }
    quitRequested_ = true;
    window_->statusBar()->showMessage(QCoreApplication::translate("KitelaneApp", "正在完成未结束的保存，完成后退出…"));
}

// Defined here because the header only forward-declares Store and Updater, and unique_ptr needs
// the complete types to delete them.
KitelaneApp::~KitelaneApp() = default;

void KitelaneApp::takeArguments(const QStringList& given)
{
    // The arguments are joined one per line and handed over as text, so they go through the same
    // parsing as any other arriving text.
    QMimeData text;
    text.setText(given.join('\n'));
    if (const QList<ArrivedLink> links = given.isEmpty() ? QList<ArrivedLink>() : arrivedLinks(text); !links.isEmpty())
        content_->addArrived(links);
}

int KitelaneApp::run(Context context, int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vintari"));
    QApplication::setApplicationVersion(QStringLiteral(VINTARI_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("vintari"));
    KitelaneApp shell(std::move(context));
    shell.window().show();
    // Taken from QApplication, which has removed the options Qt handles itself; mid(1) skips the
    // program's name.
    shell.takeArguments(QApplication::arguments().mid(1));
    const int status = app.exec();
    // Builds and library writes finish before anything they use is destroyed.
    QThreadPool::globalInstance()->waitForDone();
    return status;
}

} // namespace vintari
