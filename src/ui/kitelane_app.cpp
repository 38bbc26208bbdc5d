#include "ui/kitelane_app.h"

#include "store/store.h"
#include "ui/content_view.h"
#include "ui/dialogs.h"
#include "ui/symbols.h"
#include "ui/translations.h"
#include "update/updater.h"

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QThreadPool>

#include <functional>

namespace vintari {
namespace {

// Lets a window close only when `allow` says so.
class CloseGuard : public QObject {
public:
    CloseGuard(QObject* parent, std::function<bool()> allow) : QObject(parent), allow_(std::move(allow)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && !allow_()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> allow_;
};

} // namespace

void WindowPrompts::inform(const QString& title, const QString& body)
{
    MessageBox::exec(window_, {title, body, {QCoreApplication::translate("KitelaneApp", "好")}, 0, -1});
}

int WindowPrompts::choose(const QString& title, const QString& body, const QStringList& buttons)
{
    return MessageBox::exec(window_, {title, body, buttons, int(buttons.size()) - 1, -1});
}

void WindowPrompts::openUrl(const QUrl& url) { Desktop::openUrl(url); }

KitelaneApp::KitelaneApp()
    // Texts are translated when they are made, the store's first messages included.
    : store_((installTranslations(), std::make_unique<Store>())), updater_(std::make_unique<Updater>(prompts_)),
      window_(std::make_unique<QMainWindow>())
{
    windowPointer_ = window_.get();
    window_->setWindowTitle(QStringLiteral("Vintari"));
    QApplication::setWindowIcon(programIcon());
    content_ = new ContentView(*store_, *updater_, window_.get());
    window_->setCentralWidget(content_);
    window_->setMinimumSize(640, 440);
    window_->resize(720, 520);

    QMenu* menu = window_->menuBar()->addMenu(QStringLiteral("Vintari"));
    QAction* about = menu->addAction(QCoreApplication::translate("KitelaneApp", "关于 Vintari"));
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, window_.get(), [this] {
        QMessageBox::about(window_.get(), QCoreApplication::translate("KitelaneApp", "关于 Vintari"),
                           QStringLiteral("<b>Vintari %1</b><p>").arg(QStringLiteral(VINTARI_VERSION))
                               + QCoreApplication::translate("KitelaneApp", "把网站变成桌面上的应用：按 Super 键，输入名称，回车即可打开。"));
    });
    updateAction_ = menu->addAction(QCoreApplication::translate("KitelaneApp", "检查更新…"));
    updateAction_->setObjectName("checkForUpdates");
    QObject::connect(updateAction_, &QAction::triggered, window_.get(), [this] { updater_->check(true); });
    // A check asked for can take a while: the command and the status bar say it is running.
    QObject::connect(updater_.get(), &Updater::checkingOnRequestChanged, window_.get(), [this] {
        const bool checking = updater_->checkingOnRequest();
        updateAction_->setEnabled(!checking);
        updateAction_->setText(checking ? QCoreApplication::translate("KitelaneApp", "正在检查更新…")
                                        : QCoreApplication::translate("KitelaneApp", "检查更新…"));
        if (checking)
            window_->statusBar()->showMessage(QCoreApplication::translate("KitelaneApp", "正在检查更新…"));
        else
            window_->statusBar()->clearMessage();
    });
    menu->addSeparator();
    QAction* importBookmarks = menu->addAction(QCoreApplication::translate("KitelaneApp", "从浏览器书签导入…"));
    importBookmarks->setObjectName("importBookmarks");
    QObject::connect(importBookmarks, &QAction::triggered, window_.get(), [this] { content_->importBookmarks(); });
    QAction* exportBookmarks = menu->addAction(QCoreApplication::translate("KitelaneApp", "导出为书签文件…"));
    exportBookmarks->setObjectName("exportBookmarks");
    QObject::connect(exportBookmarks, &QAction::triggered, window_.get(), [this] { content_->exportBookmarks(); });
    menu->addSeparator();
    QAction* quit = menu->addAction(QCoreApplication::translate("KitelaneApp", "退出 Vintari"));
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
    QObject::connect(quit, &QAction::triggered, window_.get(), [this] { requestQuit(); });
    QObject::connect(store_.get(), &Store::pendingChanged, window_.get(), [this] {
        if (quitRequested_ && store_->pending() == 0)
            QCoreApplication::quit();
    });
    window_->installEventFilter(new CloseGuard(window_.get(), [this] {
        if (store_->pending() == 0 || quitRequested_)
            return true;
        requestQuit();
        return false;
    }));
}

void KitelaneApp::requestQuit()
{
    if (store_->pending() == 0 || quitRequested_) {
        QCoreApplication::quit();
        return;
    }
    quitRequested_ = true;
    window_->statusBar()->showMessage(QCoreApplication::translate("KitelaneApp", "正在完成未结束的保存，完成后退出…"));
}

KitelaneApp::~KitelaneApp() = default;

int KitelaneApp::run(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vintari"));
    QApplication::setApplicationVersion(QStringLiteral(VINTARI_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("vintari"));
    KitelaneApp shell;
    shell.window().show();
    const int status = app.exec();
    // Builds and library writes finish before anything they use is destroyed.
    QThreadPool::globalInstance()->waitForDone();
    return status;
}

} // namespace vintari
