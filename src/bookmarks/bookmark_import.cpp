/*
 * Turns a browser's bookmarks into launchers and library links in stages. Planning gives each
 * bookmark a name, a normalised address and perhaps a reason to skip it; importing then fetches,
 * draws and installs the accepted plans on a thread pool. Names and addresses are compared through
 * the same reduced keys in both stages: first against the library as it was handed in, then
 * against the list installAndRecord supplies, since other imports may have finished in between.
 * Workers end in any order, so keepFileOrder is for afterwards, with the ids the outcomes
 * reported.
 */
#include "bookmarks/bookmark_import.h"

#include "bookmarks/bookmark_roots.h"

#include "icons/icon_render.h"
#include "keywords/keyword_list.h"
#include "text/unicode_text.h"
#include "launcher/launcher_naming.h"
#include "launcher/link_install.h"
#include "launcher/stand_in_icons.h"
#include "library/address.h"
#include "library/library_change.h"
#include "library/paths.h"
#include "web/favicon.h"
#include "web/icon_ranking.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QSet>
#include <QThreadPool>
#include <QUrl>
#include <QUuid>

#include <sys/resource.h>
#include <unistd.h>

namespace vintari {
namespace {


// A title with nothing visible in it falls back to the address's host, which is itself empty when
// the address has none; planBookmarks covers that case for refused addresses.
QString nameFor(const Bookmark& bookmark, const QString& url)
{
    const QString title = cleanName(bookmark.title.simplified());
    return hasVisibleCharacter(title) ? title : QUrl(url).host();
}

// Addresses that differ only in a trailing slash, "." segments or escapes are one site.
QString addressKey(const QString& url)
{
    const Address address = normalizedAddress(url);
    // An address that cannot be normalised is compared by its raw text.
    if (!address.usable())
        return url;
    QUrl key(address.text);
    if (key.path().isEmpty())
        key.setPath(QStringLiteral("/"));
    return key.adjusted(QUrl::StripTrailingSlash | QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);
}

// The launcher names and addresses in use, each reduced once to the key it is compared by.
class Taken {
public:
    explicit Taken(const QList<WebLink>& library)
    {
        for (const WebLink& link : library)
            add(link.name, link.url);
    }

    void add(const QString& name, const QString& url)
    {
        names_.insert(launcherKey(name));
        addresses_.insert(addressKey(url));
    }

    // Why `name` or `url` cannot join.
    std::optional<Failure> conflict(const QString& name, const QString& url) const
    {
        // The name is tested first, so a bookmark whose name and address are both in use is
        // reported as NameTaken.
        if (names_.contains(launcherKey(name)))
            return Failure{Failure::Kind::NameTaken, 0, name};
        if (addresses_.contains(addressKey(url)))
            return Failure{Failure::Kind::AddressTaken, 0, url};
        return std::nullopt;
    }

private:
    QSet<QString> names_;
    QSet<QString> addresses_;
};

} // namespace

bool inFolder(const Bookmark& bookmark, const QString& folder)
{
    if (!bookmark.root.isEmpty() && namesRoot(bookmark.root, folder))
        return true;
    // The list holds every folder from the outermost in, so a match on an ancestor also takes in
    // the bookmarks of its subfolders.
    for (const QString& f : bookmark.folders)
        if (f.compare(folder.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QList<BookmarkPlan> planBookmarks(const QList<Bookmark>& bookmarks, const QList<WebLink>& library,
                                  const std::optional<QString>& folder)
{
    QList<BookmarkPlan> plans;
    Taken taken(library); // grows with each planned import
    for (const Bookmark& bookmark : bookmarks) {
        if (folder && !inFolder(bookmark, *folder))
            continue;
        BookmarkPlan plan{bookmark, {}, {}, {}};
        const Address address = normalizedAddress(bookmark.url);
        plan.url = address.text;
        plan.name = nameFor(bookmark, address.usable() ? address.text : bookmark.url);
        if (!address.usable() || !address.web) {
            plan.skip = Failure{Failure::Kind::Refused, Failure::NotWeb};
            // Gives a refused bookmark with neither title nor host something to be listed under.
            if (plan.name.isEmpty())
                plan.name = bookmark.url.left(60);
        } else {
            plan.skip = taken.conflict(plan.name, plan.url);
        }
        // Only accepted plans reserve their name and address. If a bookmark is skipped because its
        // name is taken, a later one with the same address and a free name can still be imported.
        if (!plan.skip)
            taken.add(plan.name, plan.url);
        plans << plan;
    }
    return plans;
}

BookmarkOutcome importBookmark(const Context& context, const BookmarkPlan& plan, const QStringList& extraKeywords)
{
    // The icon the bookmark file carried, when it decodes: the site's icon stands in otherwise.
    std::optional<Image> embedded;
    // An image that fails to decode is no error: embedded stays empty and the site is asked
    // instead.
    if (!plan.bookmark.iconData.isEmpty())
        if (Result<Image> decoded = decodeImage(plan.bookmark.iconData))
            embedded = std::move(*decoded);
    // Decides two things below: an untitled bookmark is fetched even when its embedded icon is
    // large enough, because the page's name is wanted too.
    const bool titled = hasVisibleCharacter(cleanName(plan.bookmark.title));
    // An icon the browser kept that is large enough already is what the site would give.
    SiteFacts site = embedded && pixelSize(*embedded) >= largeIcon && titled ? SiteFacts{} : fetchSiteFacts(context.fetch, plan.url);
    std::optional<Image> source = std::move(site.icon);
    // On equal sizes the site's icon stays; the embedded one must be strictly larger to replace
    // it.
    if (embedded && (!source || pixelSize(*embedded) > pixelSize(*source)))
        source = *embedded;
    // A bookmark without a title was planned under its host; the page's own name is better.
    const QString name = titled || site.name.isEmpty() ? plan.name : site.name;
    const Image icon = renderIcon(source, name);
    const QStringList keywords = parseKeywords((plan.bookmark.tags + extraKeywords).join(' '));

    // Set from inside the callback, so that a conflict can be told apart from a failed
    // installation afterwards.
    std::optional<Failure> skipped;
    const Result<Installed> installed = installAndRecord(
        context, name,
        [&](const QList<WebLink>& library) -> Result<WebLink> {
            // Checks the final name, which may be the page's own and so was never seen by
            // planBookmarks.
            skipped = Taken(library).conflict(name, plan.url);
            if (skipped)
                return failed(*skipped);
            return WebLink{QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(), name, plan.url,
                           std::nullopt, keywords.isEmpty() ? std::nullopt : std::optional(keywords)};
        },
        icon, InstallNotes{std::nullopt, !source && site.unreachable ? std::optional(true) : std::nullopt});
    // Must come before the test of installed: the callback returns a conflict as an error too, and
    // it would be reported as Failed.
    if (skipped)
        return {BookmarkOutcome::Kind::Skipped, {}, {}, skipped};
    if (!installed)
        return {BookmarkOutcome::Kind::Failed, {}, {}, installed.error()};
    // Letters standing in for a site out of reach give way to its icon later; a failure to note
    // it costs only that.
    if (!installed->standInNoted)
        qWarning().noquote() << describe(installed->standInNoted.error());
    return {BookmarkOutcome::Kind::Added, context.paths.appsDir + '/' + *installed->link.appName, installed->link.id, std::nullopt};
}

void importBookmarks(const Context& context, const QList<BookmarkPlan>& plans, const QStringList& extraKeywords, int parallel,
                     const std::function<void(int, const BookmarkOutcome&)>& done, const std::atomic<bool>* cancelled,
                     int niceness)
{
    QThreadPool pool;
    // Zero or a negative count still gives one worker.
    pool.setMaxThreadCount(std::max(1, parallel));
    for (int i = 0; i < plans.size(); ++i) {
        if (!plans[i].toImport())
            continue;
        // The index is copied because the loop moves on; everything else is captured by reference
        // and must outlive the tasks, which the wait at the end ensures.
        pool.start([&, i] {
            // Looked at once as each task starts, so an import under way runs to its end, and done
            // is not called for those dropped here.
            if (cancelled && cancelled->load())
                return;
            // On Linux a thread id limits the change to this one thread, leaving the rest of the
            // process as it was.
            if (niceness != 0) // this pool's threads are ours alone; the tools inherit it
                setpriority(PRIO_PROCESS, id_t(gettid()), niceness);
            done(i, importBookmark(context, plans[i], extraKeywords));
        });
    }
    pool.waitForDone();
}

} // namespace vintari

namespace vintari {

Result<> keepFileOrder(const Context& context, const QStringList& ids)
{
    if (ids.size() < 2)
        return {};
    // With A, x, C, B in the library and the ids A, B, C, the places are 0, 2 and 3, and the
    // result is A, x, B, C.
    const Result<LibraryChange> changed = changeLibrary(context.paths, [&](QList<WebLink>& library) {
        QList<qsizetype> places;
        // Copies are needed because the loop below overwrites places whose links may not have been
        // moved yet.
        QHash<QString, WebLink> byId;
        for (qsizetype i = 0; i < library.size(); ++i) {
            if (ids.contains(library[i].id)) {
                places << i;
                byId.insert(library[i].id, library[i]);
            }
        }
        // Advances only for ids found in the library, so a link removed meanwhile leaves no gap.
        // Each id must be given once, as every match uses up a place.
        qsizetype next = 0;
        for (const QString& id : ids)
            if (byId.contains(id))
                library[places[next++]] = byId.value(id);
        return Result<>();
    });
    if (!changed)
        return failed(changed.error());
    return {};
}

} // namespace vintari
