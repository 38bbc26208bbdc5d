#pragma once

#include "context/context.h"
#include "icons/image.h"
#include "library/library_change.h"
#include "launcher/link_removal.h"
#include "library/web_link.h"
#include "ui/edit_target.h"

#include <QCache>
#include <QFileSystemWatcher>
#include <QHash>
#include <QSet>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <optional>

namespace vintari {

// The windowed mode's model: the library as shown, the running builds, the errors to show and
// the window's editing and deletion targets. Lives on the main thread; builds and library
// writes run on the pool, every write under the library lock, and changes that other programs
// make to the library file are picked up while the window is open.
class Store : public QObject {
    Q_OBJECT
public:
    // The editor's icons are kept at the largest size it draws (a 96-point preview at 2×),
    // list rows' at theirs (40 points at 2×), never at 1024 pixels; both caches are bounded, so
    // memory follows what is on screen, not the size of the library.
    static constexpr int cachedIconPixels = 192;
    static constexpr int rowIconPixels = 80;
    static constexpr qsizetype iconCacheBytes = 8 * 1024 * 1024;
    static constexpr qsizetype rowIconCacheBytes = 24 * 1024 * 1024;
    // Row icons asked for and not yet read; older requests (rows scrolled past) are dropped.
    static constexpr qsizetype rowIconBacklog = 128;

    explicit Store(Context context, QObject* parent = nullptr);

    // Where this window's library and launchers are, its tools and how it fetches.
    const Context& context() const { return context_; }

    const QList<WebLink>& links() const { return links_; }
    const std::optional<QString>& busy() const { return busy_; }
    // The error to show now. Errors queue up; none appears while the editor is open.
    const std::optional<QString>& errorText() const { return errorText_; }
    // Builds and library writes started and not yet finished.
    int pending() const { return pending_; }
    qint64 iconVersion() const { return iconVersion_; }
    const std::optional<EditTarget>& editing() const { return editing_; }
    // The links the user asked to delete, waiting for the confirmation; empty when none.
    const QList<WebLink>& toDelete() const { return toDelete_; }

    // Clearing the shown error brings up the next queued one.
    void setErrorText(const std::optional<QString>& text);
    void setEditing(const std::optional<EditTarget>& target);
    void setToDelete(const QList<WebLink>& links);

    // The link's icon for display, cached by id.
    Image icon(const WebLink& link);
    // A list row's icon at row size, without ever reading a file on the caller's thread: the
    // cached icon, or nothing while it is read and scaled on the pool (iconReady says when).
    // The newest requests are read first, two at a time.
    std::optional<Image> rowIcon(const WebLink& link);
    // The link's icon at full quality, from its file (or a letter icon), for saving it again.
    Image fullIcon(const WebLink& link) const;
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
    int undoableImport() const { return int(lastImport_.size()); }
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
    void watchLibrary();
    void finishWrite(const Result<LibraryChange>& change);
    void tellRecovery(const LibraryRecovery& recovery);

    QList<WebLink> links_;
    std::optional<QString> busy_;
    std::optional<QString> errorText_;
    qint64 iconVersion_ = 0;
    std::optional<EditTarget> editing_;
    QList<WebLink> toDelete_;
    QList<LinkRemoval> lastRemovals_; // in the order they happened
    QStringList lastImport_;          // ids of the links the last import added
    void readNextRowIcon();

    QCache<QString, Image> iconCache_;
    QCache<QString, Image> rowIcons_;
    QList<WebLink> rowIconQueue_;  // newest last
    QSet<QString> iconsLoading_;   // queued or being read
    int rowIconReads_ = 0;
    int pending_ = 0;
    int writes_ = 0; // deletes and moves not yet on disk
    QStringList busyTexts_; // one per running build, oldest first
    QStringList queuedErrors_;
    QFileSystemWatcher watcher_;
    QTimer reloadTimer_;
};

// `library` in the order of `order` (matched by id); links that `order` lacks (added by
// another program) keep their places after the others.
QList<WebLink> inOrderOf(const QList<WebLink>& library, const QList<WebLink>& order);

// Moves the entries at `from` (in their order) to `to`, a position counted before removal.
void moveEntries(QList<WebLink>& list, const QList<int>& from, int to);

} // namespace vintari
