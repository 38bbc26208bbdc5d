/*
 * Keeps the list of links and the state around it, and hands slow work to background jobs that get
 * copies, not the members. deleteLinks, undoDelete and move change links_ first and write
 * afterwards, ending in finishWrite; save waits for the build and adopts the list it returns.
 * adopt replaces the whole list and signals only a difference. Each begin needs one end, and
 * writes_ counts the delete, undo and move jobs under way, so that a reload from disk is ignored
 * meanwhile. Errors wait in a queue until no other is shown and the editor is closed.
 */
#include "ui/store.h"

#include "launcher/launcher_keywords.h"
#include "launcher/launcher_naming.h"
#include "launcher/link_install.h"
#include "launcher/link_removal.h"
#include "launcher/stand_in_refresh.h"
#include "library/library_change.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "tasks/background.h"
#include "text/unicode_text.h"
#include "ui/startup_jobs.h"

#include <QSet>
#include <QUuid>

#include <set>

namespace vintari {

// context_ is declared before icons_ and watch_ and must stay so: both are built from its paths,
// and members are initialised in declaration order.
Store::Store(Context context, QObject* parent)
    : QObject(parent), context_(std::move(context)), icons_(context_.paths), watch_(context_.paths)
{
    connect(&icons_, &IconLoader::ready, this, &Store::iconReady);
    if (const std::optional<QString> moveFailed = prepareLibraryPlace(context_))
        queueError(*moveFailed);
    // An undecodable file is kept aside now (under the lock), and the user told once.
    if (const Result<LibraryChange> read = readLibraryRecovering(context_.paths)) {
        // Set directly, not through adopt: no observer can be connected to linksChanged yet.
        links_ = read->links;
        tellRecovery(read->recovery);
    } else {
        links_ = loadLinks(context_.paths);
        queueError(describe(read.error()));
    }
    connect(&watch_, &LibraryWatch::changed, this, &Store::reloadFromDisk);
    watch_.start();
    syncKeywords();
    refreshStandInIcons();
    warmUpPinyinInBackground();
}

void Store::syncKeywords()
{
    // The job gets copies of the context and the list, since links_ may change while it runs; only
    // the callback uses the store.
    inBackground(this, [context = context_, snapshot = links_] { return syncAllKeywords(context, snapshot, KeywordScope::WholeLibrary).failures; },
                 [this](const QList<KeywordFailure>& failures) {
                     if (const std::optional<QString> text = keywordFailuresText(failures))
                         queueError(*text);
                 });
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
                     // Its own text goes before the one to show is picked: with A and then B
                     // running, B ending brings A back, and A ending leaves B.
                     busyTexts_.removeOne(busyText);
                     busy_ = busyTexts_.isEmpty() ? std::nullopt : std::optional(busyTexts_.last());
                     emit busyChanged();
                     if (std::any_of(done.begin(), done.end(), [](const IconRefresh& r) { return r.replaced; })) {
                         // Cached icons go before anything is signalled, so views that repaint
                         // read the new ones. adopt is silent when the links are equal, so the
                         // icon change has a signal of its own.
                         icons_.forgetAll();
                         icons_.nextVersion();
                         adopt(loadLinks(context_.paths));
                         emit iconVersionChanged();
                     }
                     end();
                 });
}

void Store::tellRecovery(const LibraryRecovery& recovery)
{
    // Told even when no recovery happened.
    for (const Failure& failure : recovery.backupFailures)
        queueError(describe(failure));
    if (!recovery.happened())
        return;
    // Both paths go to one arg() call, which fills the markers in a single pass: a first path that
    // contains "%2" stays as it is.
    if (recovery.restoredFrom.isEmpty())
        queueError(tr("资料库文件无法读取，已另存为 %1").arg(recovery.keptAside));
    else
        queueError(tr("资料库文件无法读取，已另存为 %1，并从备份 %2 恢复").arg(recovery.keptAside, recovery.restoredFrom));
}

void Store::reloadFromDisk()
{
    // writes_ is looked at when the read comes back, not when it starts, so a delete begun in
    // between also keeps the older list out.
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
    // An equal value ends here without a signal. Otherwise the field is set before the signal, so
    // a slot that asks the store gets the new value.
    if (field == value)
        return;
    field = value;
    emit(store->*changed)();
}

void Store::setErrorText(const std::optional<QString>& text)
{
    // With A shown, B waiting and the editor closed, clearing emits errorTextChanged twice: once
    // with no error, then with B.
    publish(this, errorText_, text, &Store::errorTextChanged);
    showNextError();
}

void Store::setEditing(const std::optional<EditTarget>& target)
{
    publish(this, editing_, target, &Store::editingChanged);
    // Closing the editor is the moment when errors held back meanwhile can appear.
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
    // Deletes and moves pass an empty text: they count as pending but show no busy message.
    ++pending_;
    if (!busyText.isEmpty()) {
        busyTexts_ << busyText;
        setBusy(busyTexts_.last());
    }
    emit pendingChanged();
}

// Leaves busyTexts_ alone: a job that gave begin a text takes it out before calling this.
void Store::end()
{
    --pending_;
    emit pendingChanged();
}

void Store::setToDelete(const QList<WebLink>& links) { publish(this, toDelete_, links, &Store::toDeleteChanged); }
void Store::setBusy(const std::optional<QString>& text) { publish(this, busy_, text, &Store::busyChanged); }

bool Store::nameTaken(const QString& name, const std::optional<QString>& except) const
{
    for (const WebLink& link : links_) {
        // The link being edited is skipped, so it can be saved under the name it already has.
        if (except && *except == link.id)
            continue;
        if (sameLauncher(link.name, name))
            return true;
    }
    return false;
}

// Success means only that the build has started. What fails later reaches the user through the
// error queue, not through this result.
Result<> Store::save(const std::optional<WebLink>& original, const QString& typedName,
                     const QString& url, const QStringList& keywords, const Image& icon,
                     const std::optional<WindowMode>& window)
{
    const std::optional<QString> exceptId = original ? std::optional(original->id) : std::nullopt;
    // A pasted name may carry control or direction-override characters; they never reach a file.
    const QString name = cleanName(typedName);
    // Checked after cleaning, so a name that has nothing visible left is refused before a record
    // is made.
    if (!hasVisibleCharacter(name))
        return failed(Failure{Failure::Kind::NoName});
    if (nameTaken(name, exceptId))
        return failed(Failure{Failure::Kind::NameTaken, 0, name});
    // An edited link keeps its id, by which the list and the library are matched; a new one gets a
    // lower-case UUID without braces.
    WebLink record{original ? original->id : QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(), name, url,
                   original ? original->appName : std::nullopt,
                   keywords.isEmpty() ? std::nullopt : std::optional(keywords), window};
    const QString busyText = tr("正在生成「%1」…").arg(name);
    begin(busyText);
    // Runs in the job against the library it is handed, as links_ may be out of date by then. A
    // link that is not in that library keeps the appName taken from `original`.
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
                     // The icon is the user's choice now: nothing replaces it later.
                     return installAndRecord(context, record.name, choose, icon, InstallNotes{std::nullopt, false});
                 },
                 [this, busyText](const Result<Installed>& installed) {
                     busyTexts_.removeOne(busyText);
                     // The link can be installed and this note still fail, so the error is told
                     // beside the success.
                     if (installed && !installed->standInNoted)
                         queueError(describe(installed->standInNoted.error()));
                     if (installed) {
                         // The old icon is dropped before adopt and the signals below make views
                         // ask for it again.
                         icons_.forget(installed->link.id);
                         icons_.nextVersion();
                         tellRecovery(installed->recovery);
                     } else {
                         queueError(describe(installed.error()));
                     }
                     // Observers hear of the whole change only once it is complete.
                     if (installed) {
                         // The list must hold the link before linksArrived, whose receivers look
                         // for its id.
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
        // Matched by id, not by whole value, so a link that changed since the caller took its copy
        // still goes.
        links_.removeIf([&](const WebLink& l) { return l.id == link.id; });
        icons_.forget(link.id);
    }
    emit linksChanged();
    ++writes_;
    begin({});
    inBackground(
        this,
        [context = context_, links] {
            Deletion done;
            // A link that fails is noted and the loop goes on, so the others are still removed.
            for (const WebLink& link : links) {
                if (Result<LinkRemoval> removed = removeLink(context, link))
                    done.removals << std::move(*removed);
                else
                    done.failures << std::pair(link.name, removed.error());
            }
            return done;
        },
        [this](const Deletion& done) {
            history_.rememberDelete(done.removals);
            emit undoChanged();
            // These failures come with a removal that succeeded, so they are told without bringing
            // the link back.
            for (const LinkRemoval& removal : done.removals)
                for (const Failure& failure : removal.notTrashed)
                    queueError(describe(failure));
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
    // An import that added nothing leaves the earlier undo in place.
    if (addedIds.isEmpty())
        return;
    history_.rememberImport(addedIds);
    emit undoChanged();
}

void Store::undo()
{
    // A remembered import is undone before a remembered delete is looked at.
    if (history_.importedIds.isEmpty()) {
        undoDelete();
        return;
    }
    // What the import added, and nothing that was there before it; that removal is itself undone
    // like any delete.
    const QStringList ids = std::exchange(history_.importedIds, {});
    const QSet<QString> added(ids.begin(), ids.end());
    // Imported links that have left the list since are skipped; if none remain, deleteLinks
    // returns at once.
    QList<WebLink> links;
    for (const WebLink& link : links_)
        if (added.contains(link.id))
            links << link;
    emit undoChanged();
    deleteLinks(links);
}

QStringList Store::undoableDelete() const { return history_.removedNames(); }

void Store::undoDelete()
{
    if (history_.removals.isEmpty())
        return;
    // Emptied at once, so a second call finds nothing to restore. The reverse order matters: with
    // B and then C removed from A B C D, both were at index 1 when they went. Putting C back at 1
    // gives A C D, then B at 1 gives A B C D; the other way round, C would land before B.
    const QList<LinkRemoval> removals = std::exchange(history_.removals, {});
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
            // Ends as the library after the last removal that was undone. It is used only when
            // none failed; otherwise the list is read from disk again.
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
            icons_.nextVersion();
            emit iconVersionChanged();
            if (undone.second.isEmpty() && undone.first)
                finishWrite(*undone.first);
            else
                finishWrite(LibraryChange{loadLinks(context_.paths), {}});
            // Sent after finishWrite, so the list has settled when the links are selected.
            emit linksArrived(ids);
        });
}

void Store::move(const QList<int>& from, int to)
{
    // links_ is reordered before the job copies it, so the job gets the new order. It applies that
    // order to the library on disk instead of writing links_ over it, which keeps links added by
    // another program.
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
    // Counted down first, so the test below asks only about other writes.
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
    // A library A B X C with the order C A B gives C A B X. Ids that only `order` has add nothing,
    // so a link already gone from the library does not come back.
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
    // The set sorts and drops duplicates, so moved entries keep their list order however `from` is
    // arranged. Indexes outside the list match nothing.
    const std::set<int> sources(from.begin(), from.end());
    QList<WebLink> moved, kept;
    // Each source before `to` shifts the target down by one. Moving 0 and 2 of A B C D to 4 lowers
    // it to 2; B D are kept, and the result is B D A C.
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
    // A negative or too large `to` becomes the start or the end.
    destination = std::clamp(destination, 0, int(kept.size()));
    for (int i = 0; i < moved.size(); ++i)
        kept.insert(destination + i, moved[i]);
    list = kept;
}

} // namespace vintari
