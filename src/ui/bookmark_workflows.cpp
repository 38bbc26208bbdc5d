/*
 * Carries out bookmark import and export as background jobs, each followed by a callback that
 * updates the window. An import looks for browser profiles, asks for a source, reads it, compares
 * it with the stored links and hands the resulting plans to a dialog; plans made elsewhere join at
 * that last step. working_ and dialog_ keep a second import from starting, while export consults
 * neither.
 */
#include "ui/bookmark_workflows.h"

#include "bookmarks/bookmark_file.h"
#include "bookmarks/browser_profiles.h"
#include "tasks/background.h"
#include "ui/dialogs.h"
#include "ui/store.h"

#include <QCoreApplication>

namespace vintari {
BookmarkWorkflows::BookmarkWorkflows(Store& store, QWidget* window) : QObject(window), store_(store), window_(window) {}

void BookmarkWorkflows::importBookmarks()
{
    // working_ covers the background steps, dialog_ the open dialog. dialog_ is a QPointer that
    // turns null once the dialog is deleted, so nothing has to reset it.
    if (dialog_ || working_)
        return;
    working_ = true;
    inBackground(this, [] { return findBrowserProfiles(); }, [this](const QList<BrowserProfile>& profiles) {
        working_ = false;
        if (const std::optional<QString> path = FileDialog::chooseBookmarkSource(window_, profiles))
            readSource(*path);
    });
}

void BookmarkWorkflows::readSource(const QString& path)
{
    working_ = true;
    inBackground(this, [path] { return readBookmarkFile(path); }, [this](const Result<QList<Bookmark>>& read) {
        working_ = false;
        if (!read) {
            inform(QCoreApplication::translate("vintari::ContentView", "不能导入书签"), describe(read.error()));
            return;
        }
        // The links are taken after the reading, so the plans reflect what the library holds by
        // then.
        const QList<BookmarkPlan> plans = planBookmarks(*read, store_.links());
        if (plans.isEmpty()) {
            inform(QCoreApplication::translate("vintari::ContentView", "不能导入书签"), QCoreApplication::translate("vintari::ContentView", "这个文件里没有书签"));
            return;
        }
        importChosen(plans, BookmarkImportDialog::Preselect::LastChoice);
    });
}

void BookmarkWorkflows::importChosen(const QList<BookmarkPlan>& plans, BookmarkImportDialog::Preselect preselect)
{
    if (dialog_)
        return;
    dialog_ = new BookmarkImportDialog(store_.context(), plans, preselect, window_);
    // Closing must delete the dialog, or dialog_ would stay set and block later imports.
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    // What it added can be taken away again in one step: the undo bar and Ctrl+Z.
    connect(dialog_, &BookmarkImportDialog::importEnded, &store_, &Store::rememberImport);
    dialog_->open();
}

void BookmarkWorkflows::exportBookmarks()
{
    const std::optional<QString> path = FileDialog::saveBookmarks(window_);
    if (!path)
        return;
    // The paths are copied into the job, which then runs without touching the store.
    inBackground(this, [paths = store_.context().paths, path = *path] { return exportLibrary(paths, path); },
                 [this, path = *path](const Result<int>& exported) {
                     if (!exported)
                         inform(QCoreApplication::translate("vintari::ContentView", "导出失败"), describe(exported.error()));
                     else
                         inform(QCoreApplication::translate("vintari::ContentView", "已导出"), QCoreApplication::translate("vintari::ContentView", "已把 %1 个网址写入 %2").arg(*exported).arg(path));
                 });
}

void BookmarkWorkflows::inform(const QString& title, const QString& text) { informUser(window_, title, text); }

} // namespace vintari
