#pragma once

#include "context/context.h"
#include "icons/image.h"
#include "library/library_change.h"
#include "launcher/link_removal.h"
#include "library/web_link.h"
#include "ui/edit_target.h"
#include "ui/icon_loader.h"
#include "ui/library_watch.h"
#include "ui/undo_history.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>

namespace vintari {

// The windowed mode's model: the library as shown, the running builds, the errors to show and
// the window's editing and deletion targets. Lives on the main thread; builds and library
// writes run on the pool, every write under the library lock, and changes that other programs
// make to the library file (`LibraryWatch`) are picked up while the window is open. Its icons
// are read by an `IconLoader`, what can be undone is kept in an `UndoHistory`.
class Store : public QObject {
    Q_OBJECT
public:
    static constexpr int cachedIconPixels = IconLoader::editorPixels;

    explicit Store(Context context, QObject* parent = nullptr);

    // Where this window's library and launchers are, its tools and how it fetches.
    const Context& context() const { return context_; }

    const QList<WebLink>& links() const { return links_; }
    const std::optional<QString>& busy() const { return busy_; }
    // The error to show now. Errors queue up; none appears while the editor is open.
    const std::optional<QString>& errorText() const { return errorText_; }
    // Builds and library writes started and not yet finished.
    int pending() const { return pending_; }
    qint64 iconVersion() const { return icons_.version(); }
    const std::optional<EditTarget>& editing() const { return editing_; }
    // The links the user asked to delete, waiting for the confirmation; empty when none.
    const QList<WebLink>& toDelete() const { return toDelete_; }

    // Clearing the shown error brings up the next queued one.
    void setErrorText(const std::optional<QString>& text);
    void setEditing(const std::optional<EditTarget>& target);
    void setToDelete(const QList<WebLink>& links);

    // The link's icon for the editor, a list row (nothing while it is read: iconReady says
    // when) or saving it again.
    Image icon(const WebLink& link) { return icons_.icon(link); }
    std::optional<Image> rowIcon(const WebLink& link) { return icons_.rowIcon(link); }
    Image fullIcon(const WebLink& link) const { return icons_.fullIcon(link); }
    bool nameTaken(const QString& name, const std::optional<QString>& except) const;
    // Starts the build, or gives the reason it refuses (an empty or taken name). The name is
    // checked again against the library on disk before any launcher is touched. `window`: how
    // the link opens (nothing: a tab of the default browser).
    Result<> save(const std::optional<WebLink>& original, const QString& name, const QString& url,
              const QStringList& keywords, const Image& icon, const std::optional<WindowMode>& window = std::nullopt);
    // Takes the links out of the list at once and removes them one after another on the pool;
    // one that cannot go comes back and is said. One undo brings back all that went.
    void deleteLinks(QList<WebLink> links); // by value: callers often pass elements of links()
    void deleteLink(WebLink link) { deleteLinks({std::move(link)}); }
    // The names of the links the last delete removed, while that delete can be undone.
    QStringList undoableDelete() const;
    // Brings back the links the last delete removed, each in its place, their launchers from
    // the Trash and their icons.
    void undoDelete();
    // The links a bookmark import just added: one undo takes exactly these away again.
    void rememberImport(const QStringList& addedIds);
    // How many links the last import added, while that import can be undone.
    int undoableImport() const { return int(history_.importedIds.size()); }
    // Undoes the newest of the last delete and the last import.
    void undo();
    void move(const QList<int>& from, int to);

signals:
    void linksChanged();
    void busyChanged();
    void errorTextChanged();
    void iconVersionChanged();
    void iconReady(const QString& id);
    // Links just saved or brought back: the list selects them.
    void linksArrived(const QStringList& ids);
    void pendingChanged();
    void editingChanged();
    void toDeleteChanged();
    void undoChanged();

private:
    const Context context_;

    void setBusy(const std::optional<QString>& text);
    void refreshStandInIcons();
    void queueError(const QString& text);
    void showNextError();
    void begin(const QString& busyText);
    void end();
    void adopt(const QList<WebLink>& library);
    void reloadFromDisk();
    void syncKeywords();
    void finishWrite(const Result<LibraryChange>& change);
    void tellRecovery(const LibraryRecovery& recovery);

    QList<WebLink> links_;
    std::optional<QString> busy_;
    std::optional<QString> errorText_;
    std::optional<EditTarget> editing_;
    QList<WebLink> toDelete_;
    UndoHistory history_;
    IconLoader icons_;
    LibraryWatch watch_;
    int pending_ = 0;
    int writes_ = 0; // deletes and moves not yet on disk
    QStringList busyTexts_; // one per running build, oldest first
    QStringList queuedErrors_;
};

// `library` in the order of `order` (matched by id); links that `order` lacks (added by
// another program) keep their places after the others.
QList<WebLink> inOrderOf(const QList<WebLink>& library, const QList<WebLink>& order);

// Moves the entries at `from` (in their order) to `to`, a position counted before removal.
void moveEntries(QList<WebLink>& list, const QList<int>& from, int to);

} // namespace vintari
