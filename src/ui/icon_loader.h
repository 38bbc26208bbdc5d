#pragma once

#include "icons/image.h"
#include "library/paths.h"
#include "library/web_link.h"

#include <QCache>
#include <QList>
#include <QObject>
#include <QSet>

#include <optional>

namespace vintari {

// The icons the window shows, read apart from the library they belong to: the editor's at its
// size, list rows' read on the pool for the rows on screen. Both caches are bounded, so memory
// follows what is on screen, not the size of the library.
class IconLoader : public QObject {
    Q_OBJECT
public:
    // The editor draws a 96-point preview at 2×, rows 40 points at 2×; never 1024 pixels.
    static constexpr int editorPixels = 192;
    static constexpr int rowPixels = 80;
    static constexpr qsizetype editorCacheBytes = 8 * 1024 * 1024;
    static constexpr qsizetype rowCacheBytes = 24 * 1024 * 1024;
    // Row icons asked for and not yet read; older requests (rows scrolled past) are dropped.
    static constexpr qsizetype rowBacklog = 128;

    explicit IconLoader(Paths paths, QObject* parent = nullptr);

    // Bumped whenever icons may have changed: a row read that started before is not kept.
    qint64 version() const { return version_; }
    // The link's icon at the editor's size, cached by id.
    Image icon(const WebLink& link);
    // A list row's icon, without ever reading a file on the caller's thread: the cached icon,
    // or nothing while it is read and scaled on the pool (`ready` says when). The newest
    // requests are read first, two at a time.
    std::optional<Image> rowIcon(const WebLink& link);
    // The link's icon at full quality, from its file (or a letter icon), for saving it again.
    Image fullIcon(const WebLink& link) const;

    // The link's icon changed (or the link went): read again when asked.
    void forget(const QString& id);
    // Every icon may have changed.
    void forgetAll();
    // A new version: icons read before it are not kept.
    void nextVersion() { ++version_; }

signals:
    void ready(const QString& id);

private:
    void readNextRowIcon();

    const Paths paths_;
    qint64 version_ = 0;
    QCache<QString, Image> editorIcons_;
    QCache<QString, Image> rowIcons_;
    QList<WebLink> rowQueue_;   // newest last
    QSet<QString> loading_;     // queued or being read
    int rowReads_ = 0;
};

} // namespace vintari
