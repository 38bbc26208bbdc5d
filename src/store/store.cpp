/*
 * Holds the list of links in memory and keeps the library file, the launchers and the views in
 * step with it. A save builds the launcher on a pool thread and comes back through a queued call
 * to finishSave, so the list and the icon cache are changed only in the store's own thread.
 * Saving, deleting and moving follow one order: change links_, write it with saveLinks, then emit.
 * Views read icons through a cache of scaled copies, and a finished save drops the copy it has
 * made stale.
 */
#include "store/store.h"

#include "icons/icon_render.h"
#include "keywords/pinyin.h"
#include "launcher/launcher_build.h"
#include "launcher/launcher_keywords.h"
#include "launcher/launcher_naming.h"
#include "launcher/launcher_removal.h"
#include "library/link_file.h"
#include "library/paths.h"

#include <QFile>
#include <QPointer>
#include <QUuid>
#include <QtConcurrent>

#include <set>

namespace vintari {
namespace {

// Only the width decides: a 1024 x 512 raster becomes 192 x 96, while one at most 192 wide is
// returned as it is, never enlarged.
Image scaledForDisplay(const Image& image)
{
    if (image.isVector() || image.raster.width() <= Store::cachedIconPixels)
        return image;
    return imageFromBitmap(image.raster.scaled(Store::cachedIconPixels, Store::cachedIconPixels,
                                               Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

Store::Store(QObject* parent) : QObject(parent)
{
    Paths::ensure();
    links_ = loadLinks();
    // The task gets its own copy, so it never reads links_ while the main thread changes it.
    const QList<WebLink> snapshot = links_;
    (void)QtConcurrent::run([snapshot] { syncAllKeywords(snapshot); });
    // The editor's first Chinese keystroke must not wait for the transliteration rules.
    (void)QtConcurrent::run([] { warmUpPinyin(); });
}

// Assigns a published field and notifies only on a real change.
template <typename T>
static void publish(Store* store, T& field, const T& value, void (Store::*changed)())
{
    // Without this test, setting the same value again would notify the views for nothing. The
    // field is assigned before the signal, so slots read the new value.
    if (field == value)
        return;
    field = value;
    emit(store->*changed)();
}

void Store::setErrorText(const std::optional<QString>& text) { publish(this, errorText_, text, &Store::errorTextChanged); }
void Store::setEditing(const std::optional<EditTarget>& target) { publish(this, editing_, target, &Store::editingChanged); }
void Store::setToDelete(const std::optional<WebLink>& link) { publish(this, toDelete_, link, &Store::toDeleteChanged); }
void Store::setBusy(const std::optional<QString>& text) { publish(this, busy_, text, &Store::busyChanged); }

Image Store::fullIcon(const WebLink& link) const
{
    // Falls through to an icon drawn from the name both when there is no path and when the file
    // does not yield an image.
    if (const QString path = Paths::iconPNG(link.id); !path.isEmpty())
        if (std::optional<Image> stored = readImageFile(path))
            return *stored;
    return renderIcon(std::nullopt, link.name);
}

Image Store::icon(const WebLink& link)
{
    if (const auto cached = iconCache_.constFind(link.id); cached != iconCache_.cend())
        return *cached;
    const Image image = scaledForDisplay(fullIcon(link));
    iconCache_.insert(link.id, image);
    return image;
}

// `except` is the id of the link being edited, so that it does not clash with its own name.
bool Store::nameTaken(const QString& name, const std::optional<QString>& except) const
{
    for (const WebLink& link : links_) {
        if (except && *except == link.id)
            continue;
        if (sameLauncher(link.name, name))
            return true;
    }
    return false;
}

void Store::save(const std::optional<WebLink>& original, const QString& name, const QString& url,
                 const QStringList& keywords, const Image& icon)
{
    // An edit keeps the id and the recorded appName, so finishSave can find the entry again; a new
    // link gets a fresh id and no appName. An empty keyword list is stored as absent.
    WebLink record{original ? original->id : QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(), name, url,
                   original ? original->appName : std::nullopt,
                   keywords.isEmpty() ? std::nullopt : std::optional(keywords)};
    setBusy(QStringLiteral("正在生成「") + name + QStringLiteral("」…"));
    QPointer<Store> self(this);
    (void)QtConcurrent::run([self, record, icon] {
        std::optional<WebLink> saved;
        QString error;
        try {
            saved = installLink(record, icon);
        } catch (const std::exception& e) {
            // `saved` stays empty on this path, which is how finishSave recognises a failure.
            error = QString::fromUtf8(e.what());
        }
        // Queued to the store, so finishSave does not run on the pool thread. The pointer is
        // tested again on arrival because the store may have gone while the build ran.
        QMetaObject::invokeMethod(
            self.data(),
            [self, saved, error] {
                if (self)
                    self->finishSave(saved, error);
            },
            Qt::QueuedConnection);
    });
}

void Store::finishSave(const std::optional<WebLink>& saved, const QString& error)
{
    if (!saved) {
        setBusy(std::nullopt);
        setErrorText(error);
        return;
    }
    // An edited link is replaced where it stands and keeps its position; an unknown id goes to the
    // end.
    auto it = std::find_if(links_.begin(), links_.end(), [&](const WebLink& l) { return l.id == saved->id; });
    if (it != links_.end())
        *it = *saved;
    else
        links_ << *saved;
    saveLinks(links_);
    // Must precede iconVersionChanged: a view that reloads on that signal would otherwise get the
    // old icon from the cache.
    iconCache_.remove(saved->id);
    ++iconVersion_;
    // Cleared directly, since setBusy would emit at once, before linksChanged.
    busy_.reset();
    // Observers hear of the whole change only once it is complete.
    emit linksChanged();
    emit iconVersionChanged();
    emit busyChanged();
}

void Store::deleteLink(WebLink link)
{
    removeLauncher(link.appName);
    if (const QString path = Paths::iconPNG(link.id); !path.isEmpty())
        QFile::remove(path);
    // Compares against the parameter's own copy: a reference into links_ could change or dangle as
    // entries are shifted out.
    links_.removeIf([&](const WebLink& l) { return l.id == link.id; });
    saveLinks(links_);
    emit linksChanged();
}

void Store::move(const QList<int>& from, int to)
{
    moveEntries(links_, from, to);
    saveLinks(links_);
    emit linksChanged();
}

// With A B C D, from {0, 1} and to 3, both sources lie before 3, so the destination drops to 1
// among the kept C D, giving C A B D.
void moveEntries(QList<WebLink>& list, const QList<int>& from, int to)
{
    // The set drops duplicate indexes, which would otherwise be no concern of the loop below;
    // moved entries come out in list order, whatever the order of `from`. Indexes outside the list
    // match nothing.
    const std::set<int> sources(from.begin(), from.end());
    QList<WebLink> moved, kept;
    int destination = to;
    for (int i = 0; i < list.size(); ++i) {
        if (sources.count(i)) {
            moved << list[i];
            if (i < to)
                --destination;
        } else {
            kept << list[i];
        }
    }
    // A `to` below zero or past the end lands at the nearest end, which keeps the inserts in
    // range.
    destination = std::clamp(destination, 0, int(kept.size()));
    for (int i = 0; i < moved.size(); ++i)
        kept.insert(destination + i, moved[i]);
    list = kept;
}

} // namespace vintari
