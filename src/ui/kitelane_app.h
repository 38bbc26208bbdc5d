#pragma once

#include "context/context.h"
#include "ui/update_prompts.h"

#include <QMainWindow>

#include <memory>

class QAction;

namespace vintari {

class ContentView;
class Store;
class Updater;

// The update checker's alerts as message boxes over the main window.
class WindowPrompts : public UpdatePrompts {
public:
    explicit WindowPrompts(QWidget*& window) : window_(window) {}
    void inform(const QString& title, const QString& body) override;
    int choose(const QString& title, const QString& body, const QStringList& buttons) override;
    void openUrl(const QUrl& url) override;

private:
    QWidget*& window_;
};

// The windowed application: one store, then one update checker, then the main window titled
// "Vintari" with the application menu's update command right after About.
class KitelaneApp {
public:
    explicit KitelaneApp(Context context);
    ~KitelaneApp();

    Store& store() { return *store_; }
    Updater& updater() { return *updater_; }
    QMainWindow& window() { return *window_; }
    ContentView& content() { return *content_; }
    QAction* updateAction() const { return updateAction_; }

    // Runs the windowed mode to its end; the process's exit status.
    static int run(Context context, int argc, char** argv);
    // What the window was started with besides Qt's own options: web addresses (`vintari URL`,
    // the desktop's "open with" and drops on the launcher through %U) arrive as a paste would,
    // one through the editor, several through the bookmark list; anything else is left out.
    void takeArguments(const QStringList& given);

    // Quit and window close: waits for running builds and saves, showing that it is
    // finishing; asked again, it quits at once (work already running still completes).
    void requestQuit();
    bool finishing() const { return quitRequested_; }

private:
    void showAbout();

    QWidget* windowPointer_ = nullptr;
    WindowPrompts prompts_{windowPointer_};
    std::unique_ptr<Store> store_;
    std::unique_ptr<Updater> updater_;
    std::unique_ptr<QMainWindow> window_;
    ContentView* content_ = nullptr;
    QAction* updateAction_ = nullptr;
    bool quitRequested_ = false;
};

} // namespace vintari
