#include "ui/store.h"

#include "launcher/stand_in_refresh.h"

#include <QThread>

#include "icons/icon_render.h"
#include "keywords/pinyin.h"
#include "launcher/launcher_build.h"
#include "launcher/launcher_keywords.h"
#include "launcher/layout_migration.h"
#include "launcher/launcher_naming.h"
#include "launcher/launcher_removal.h"
#include "text/unicode_text.h"
#include "launcher/link_install.h"
#include "launcher/link_removal.h"
#include "library/library_change.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "tasks/background.h"

#include <QFile>
#include <QDebug>
#include <QFileInfo>
#include <QPointer>
#include <QUuid>
#include <QtConcurrent>

#include <set>

namespace vintari {
namespace {

Image scaledForDisplay(const Image& image, int pixels = Store::cachedIconPixels)
{
    if (image.isVector() || image.raster.width() <= pixels)
        return image;
    return imageFromBitmap(image.raster.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

qsizetype bytesOf(const Image& image)
{
    return std::max<qsizetype>(1, image.isVector() ? image.svg.size() : image.raster.sizeInBytes());
}

} // namespace

Store::Store(Context context, QObject* parent) : QObject(parent), context_(std::move(context))
{
    iconCache_.setMaxCost(iconCacheBytes);
    rowIcons_.setMaxCost(rowIconCacheBytes);
    const LayoutMigration migration = migrateLegacyLayout(context_);
    context_.paths.ensure();
    if (!migration.ok())
    {
        QStringList failures;
        for (const Failure& failure : migration.failures)
            failures << describe(failure);
        queueError(tr("没能把旧位置的这些文件搬过来，它们留在原处：\n") + failures.join('\n'));
    }
    // An undecodable file is kept aside now (under the lock), and the user told once.
    if (const Result<LibraryChange> read = readLibraryRecovering(context_.paths)) {
        links_ = read->links;
        tellRecovery(read->recovery);
    } else {
        links_ = loadLinks(context_.paths);
        queueError(describe(read.error()));
    }
    watchLibrary();
    inBackground(this, [context = context_, snapshot = links_] { return syncAllKeywords(context, snapshot, KeywordScope::WholeLibrary).failures; },
                 [this](const QList<KeywordFailure>& failures) {
                     QStringList lines;
                     for (const KeywordFailure& failure : failures)
                         lines << failure.name + QStringLiteral(": ") + describe(failure.failure);
                     if (!lines.isEmpty())
                         queueError(tr("没能更新这些启动入口的搜索名：\n") + lines.join('\n'));
                 });
    refreshStandInIcons();
    // The editor's first Chinese keystroke must not wait for the pinyin data.
    (void)QtConcurrent::run([] { warmUpPinyin(); });
}

void Store::refreshStandInIcons()
{
    // Launchers built with letters while their site was out of reach get its icon once it answers.
    if (standInIcons(context_.paths).isEmpty())
        return;
    const QString busyText = tr("正在取回网站图标…");
    begin(busyText);
    inBackground(this, [context = context_, snapshot = links_] { return vintari::refreshStandInIcons(context, snapshot); },
                 [this, busyText](const QList<IconRefresh>& done) {
                     busyTexts_.removeOne(busyText);
                     busy_ = busyTexts_.isEmpty() ? std::nullopt : std::optional(busyTexts_.last());
                     emit busyChanged();
                     if (std::any_of(done.begin(), done.end(), [](const IconRefresh& r) { return r.replaced; })) {
                         iconCache_.clear();
                         rowIcons_.clear();
                         ++iconVersion_;
                         adopt(loadLinks(context_.paths));
                         emit iconVersionChanged();
                     }
                     end();
                 });
}

void Store::tellRecovery(const LibraryRecovery& recovery)
{
    if (!recovery.happened())
        return;
    if (recovery.restoredFrom.isEmpty())
        queueError(tr("资料库文件无法读取，已另存为 %1").arg(recovery.keptAside));
    else
        queueError(tr("资料库文件无法读取，已另存为 %1，并从备份 %2 恢复").arg(recovery.keptAside, recovery.restoredFrom));
}

void Store::watchLibrary()
{
    // The file is replaced by a rename on every save, so the folder is watched too.
    watcher_.addPath(context_.paths.supportDir);
    if (QFileInfo::exists(context_.paths.dataFile))
        watcher_.addPath(context_.paths.dataFile);
    reloadTimer_.setSingleShot(true);
    reloadTimer_.setInterval(50);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &reloadTimer_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &reloadTimer_, qOverload<>(&QTimer::start));
    connect(&reloadTimer_, &QTimer::timeout, this, &Store::reloadFromDisk);
}

void Store::reloadFromDisk()
{
    if (!watcher_.files().contains(context_.paths.dataFile) && QFileInfo::exists(context_.paths.dataFile))
        watcher_.addPath(context_.paths.dataFile);
    inBackground(this, [paths = context_.paths] { return readLinks(paths); }, [this](const Result<QList<WebLink>>& library) {
        // A file that does not decode is left to the next save to keep aside; the list stays.
        // While a delete or move is being written, the disk is behind what is shown.
        if (library && writes_ == 0)
            adopt(*library);
    });
}

void Store::adopt(const QList<WebLink>& library)
{
    if (library == links_)
        return;
    links_ = library;
    emit linksChanged();
}

// Assigns a published field and notifies only on a real change.
template <typename T>
static void publish(Store* store, T& field, const T& value, void (Store::*changed)())
{
    if (field == value)
        return;
    field = value;
    emit(store->*changed)();
}

void Store::setErrorText(const std::optional<QString>& text)
{
    publish(this, errorText_, text, &Store::errorTextChanged);
    showNextError();
}

void Store::setEditing(const std::optional<EditTarget>& target)
{
    publish(this, editing_, target, &Store::editingChanged);
    showNextError();
}

void Store::queueError(const QString& text)
{
    queuedErrors_ << text;
    showNextError();
}

void Store::showNextError()
{
    if (errorText_ || editing_ || queuedErrors_.isEmpty())
        return;
    publish(this, errorText_, std::optional(queuedErrors_.takeFirst()), &Store::errorTextChanged);
}

void Store::begin(const QString& busyText)
{
    ++pending_;
    if (!busyText.isEmpty()) {
        busyTexts_ << busyText;
        setBusy(busyTexts_.last());
    }
    emit pendingChanged();
}

void Store::end()
{
    --pending_;
    emit pendingChanged();
}

void Store::setToDelete(const QList<WebLink>& links) { publish(this, toDelete_, links, &Store::toDeleteChanged); }
void Store::setBusy(const std::optional<QString>& text) { publish(this, busy_, text, &Store::busyChanged); }

// Free of the store, so a read still running on the pool never touches a store that is gone.
static Image storedIcon(const Paths& paths, const WebLink& link)
{
    if (const QString path = paths.iconPNG(link.id); !path.isEmpty())
        if (Result<Image> stored = readImageFile(path))
            return *stored;
    return renderIcon(std::nullopt, link.name);
}

Image Store::fullIcon(const WebLink& link) const { return storedIcon(context_.paths, link); }

Image Store::icon(const WebLink& link)
{
    if (const Image* cached = iconCache_.object(link.id))
        return *cached;
    const Image image = scaledForDisplay(fullIcon(link));
    iconCache_.insert(link.id, new Image(image), bytesOf(image));
    return image;
}

std::optional<Image> Store::rowIcon(const WebLink& link)
{
    if (const Image* cached = rowIcons_.object(link.id))
        return *cached;
    if (iconsLoading_.contains(link.id))
        return std::nullopt;
    iconsLoading_.insert(link.id);
    rowIconQueue_ << link;
    // Rows scrolled past long ago are not read; if shown again they ask again.
    while (rowIconQueue_.size() > rowIconBacklog)
        iconsLoading_.remove(rowIconQueue_.takeFirst().id);
    readNextRowIcon();
    return std::nullopt;
}

void Store::readNextRowIcon()
{
    // One core stays with the window: decoding icons on every core makes scrolling stutter.
    static const int parallelReads = std::clamp(QThread::idealThreadCount() - 1, 1, 2);
    while (rowIconReads_ < parallelReads && !rowIconQueue_.isEmpty()) {
        const WebLink link = rowIconQueue_.takeLast();
        ++rowIconReads_;
        const qint64 version = iconVersion_;
        inBackground(this, [paths = context_.paths, link] { return scaledForDisplay(storedIcon(paths, link), rowIconPixels); },
                     [this, id = link.id, version](const Image& image) {
                         --rowIconReads_;
                         iconsLoading_.remove(id);
                         // A save meanwhile made a newer icon; the row asks again.
                         if (version == iconVersion_)
                             rowIcons_.insert(id, new Image(image), bytesOf(image));
                         emit iconReady(id);
                         readNextRowIcon();
                     });
    }
}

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

Result<> Store::save(const std::optional<WebLink>& original, const QString& typedName,
                     const QString& url, const QStringList& keywords, const Image& icon,
                     const std::optional<WindowMode>& window)
{
    const std::optional<QString> exceptId = original ? std::optional(original->id) : std::nullopt;
    // A pasted name may carry control or direction-override characters; they never reach a file.
    const QString name = cleanName(typedName);
    if (!hasVisibleCharacter(name))
        return failed(Failure{Failure::Kind::NoName});
    if (nameTaken(name, exceptId))
        return failed(Failure{Failure::Kind::NameTaken, 0, name});
    WebLink record{original ? original->id : QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(), name, url,
                   original ? original->appName : std::nullopt,
                   keywords.isEmpty() ? std::nullopt : std::optional(keywords), window};
    const QString busyText = tr("正在生成「%1」…").arg(name);
    begin(busyText);
    const auto choose = [record](const QList<WebLink>& library) -> Result<WebLink> {
        // Another program may have taken the name while the editor was open.
        for (const WebLink& link : library)
            if (link.id != record.id && sameLauncher(link.name, record.name))
                return failed(Failure{Failure::Kind::NameTaken, 0, record.name});
        WebLink chosen = record;
        if (auto same = std::find_if(library.begin(), library.end(), [&](const WebLink& l) { return l.id == record.id; });
            same != library.end())
            chosen.appName = same->appName; // the launcher on disk now, whoever built it
        return chosen;
    };
    inBackground(this, [context = context_, record, icon, choose] {
                     Result<Installed> installed = installAndRecord(context, record.name, choose, icon);
                     // The icon is the user's choice now: nothing replaces it later.
                     if (installed)
                         if (const Result<> unmarked = markStandInIcon(context.paths, installed->link.id, false); !unmarked)
                             qWarning().noquote() << describe(unmarked.error());
                     return installed;
                 },
                 [this, busyText](const Result<Installed>& installed) {
                     busyTexts_.removeOne(busyText);
                     if (installed) {
                         iconCache_.remove(installed->link.id);
                         rowIcons_.remove(installed->link.id);
                         ++iconVersion_;
                         tellRecovery(installed->recovery);
                     } else {
                         queueError(describe(installed.error()));
                     }
                     // Observers hear of the whole change only once it is complete.
                     if (installed) {
                         adopt(installed->links);
                         emit iconVersionChanged();
                         emit linksArrived({installed->link.id});
                     }
                     busy_ = busyTexts_.isEmpty() ? std::nullopt : std::optional(busyTexts_.last());
                     emit busyChanged();
                     end();
                 });
    return {};
}

namespace {

// What a delete of several links did: the removals in order, and the links that stayed with why.
struct Deletion {
    QList<LinkRemoval> removals;
    QList<std::pair<QString, Failure>> failures;
};

} // namespace

void Store::deleteLinks(QList<WebLink> links)
{
    if (links.isEmpty())
        return;
    for (const WebLink& link : links) {
        links_.removeIf([&](const WebLink& l) { return l.id == link.id; });
        iconCache_.remove(link.id);
        rowIcons_.remove(link.id);
    }
    emit linksChanged();
    ++writes_;
    begin({});
    inBackground(
        this,
        [context = context_, links] {
            Deletion done;
            for (const WebLink& link : links) {
                if (Result<LinkRemoval> removed = removeLink(context, link))
                    done.removals << std::move(*removed);
                else
                    done.failures << std::pair(link.name, removed.error());
            }
            return done;
        },
        [this](const Deletion& done) {
            lastRemovals_ = done.removals;
            lastImport_.clear();
            emit undoChanged();
            for (const auto& [name, why] : done.failures)
                queueError(tr("「%1」没能删除：%2").arg(name, describe(why)));
            // A link that stayed shows again; the library on disk is what the list shows.
            if (done.failures.isEmpty() && !done.removals.isEmpty())
                finishWrite(done.removals.last().change);
            else
                finishWrite(LibraryChange{loadLinks(context_.paths), {}});
        });
}

void Store::rememberImport(const QStringList& addedIds)
{
    if (addedIds.isEmpty())
        return;
    lastImport_ = addedIds;
    lastRemovals_.clear();
    emit undoChanged();
}

void Store::undo()
{
    if (lastImport_.isEmpty()) {
        undoDelete();
        return;
    }
    // What the import added, and nothing that was there before it; that removal is itself undone
    // like any delete.
    const QSet<QString> added(lastImport_.begin(), lastImport_.end());
    lastImport_.clear();
    QList<WebLink> links;
    for (const WebLink& link : links_)
        if (added.contains(link.id))
            links << link;
    emit undoChanged();
    deleteLinks(links);
}

QStringList Store::undoableDelete() const
{
    QStringList names;
    for (const LinkRemoval& removal : lastRemovals_)
        names << removal.link.name;
    return names;
}

void Store::undoDelete()
{
    if (lastRemovals_.isEmpty())
        return;
    const QList<LinkRemoval> removals = std::exchange(lastRemovals_, {});
    QStringList ids;
    for (const LinkRemoval& removal : removals)
        ids << removal.link.id;
    emit undoChanged();
    // Shown in their places at once, the last removed first back, so every index is the one it
    // had; the library on disk follows.
    for (auto it = removals.crbegin(); it != removals.crend(); ++it)
        links_.insert(std::clamp<qsizetype>(it->index, 0, links_.size()), it->link);
    emit linksChanged();
    ++writes_;
    begin({});
    inBackground(
        this,
        [context = context_, removals] {
            QList<std::pair<QString, Failure>> failures;
            std::optional<LibraryChange> last;
            for (auto it = removals.crbegin(); it != removals.crend(); ++it) {
                if (Result<LibraryChange> change = undoRemoval(context, *it))
                    last = std::move(*change);
                else
                    failures << std::pair(it->link.name, change.error());
            }
            return std::pair(last, failures);
        },
        [this, ids](const std::pair<std::optional<LibraryChange>, QList<std::pair<QString, Failure>>>& undone) {
            for (const auto& [name, why] : undone.second)
                queueError(tr("「%1」没能恢复：%2").arg(name, describe(why)));
            iconVersion_++;
            emit iconVersionChanged();
            if (undone.second.isEmpty() && undone.first)
                finishWrite(*undone.first);
            else
                finishWrite(LibraryChange{loadLinks(context_.paths), {}});
            emit linksArrived(ids);
        });
}

void Store::move(const QList<int>& from, int to)
{
    moveEntries(links_, from, to);
    emit linksChanged();
    ++writes_;
    begin({});
    inBackground(
        this,
        [paths = context_.paths, order = links_] {
            return changeLibrary(paths, [&](QList<WebLink>& library) {
                library = inOrderOf(library, order);
                return Result<>();
            });
        },
        [this](const Result<LibraryChange>& change) { finishWrite(change); });
}

void Store::finishWrite(const Result<LibraryChange>& change)
{
    --writes_;
    if (!change) {
        queueError(tr("资料库没能保存：%1").arg(describe(change.error())));
        // What was shown at once (a deleted row gone, a moved one moved) did not happen: the
        // list shows the library as it is, unless another change is still on its way.
        if (writes_ == 0)
            adopt(loadLinks(context_.paths));
    } else {
        tellRecovery(change->recovery);
        adopt(change->links);
    }
    end();
}

QList<WebLink> inOrderOf(const QList<WebLink>& library, const QList<WebLink>& order)
{
    QHash<QString, qsizetype> position;
    for (qsizetype i = 0; i < order.size(); ++i)
        position.insert(order[i].id, i);
    QList<WebLink> known, added;
    for (const WebLink& link : library)
        (position.contains(link.id) ? known : added) << link;
    std::stable_sort(known.begin(), known.end(),
                     [&](const WebLink& a, const WebLink& b) { return position[a.id] < position[b.id]; });
    return known + added;
}

void moveEntries(QList<WebLink>& list, const QList<int>& from, int to)
{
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
    destination = std::clamp(destination, 0, int(kept.size()));
    for (int i = 0; i < moved.size(); ++i)
        kept.insert(destination + i, moved[i]);
    list = kept;
}

} // namespace vintari
