#include "launcher/link_removal.h"

#include "launcher/launcher_naming.h"
#include "launcher/name_lock.h"
#include "launcher/trash.h"
#include "launcher/window_launch.h"
#include "library/file_replace.h"
#include "library/paths.h"
#include "library/regular_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <unistd.h>

namespace vintari {
namespace {

// A cached icon is a 1024-pixel PNG; anything past this is not one of ours.
constexpr qint64 cachedIconLimit = 64LL * 1024 * 1024;

// The link's own window profiles and start page go to the Trash with its launcher; one that
// cannot go stays where it is (it holds the user's logins to that site), and is said.
void trashWindowPlaces(const Context& context, const WebLink& link, LinkRemoval& removal)
{
    for (const QString& place : ownWindowPlaces(context, link)) {
        if (const QFileInfo info(place); !info.exists() && !info.isSymLink())
            continue;
        if (Result<QString> trashed = moveToTrash(context, place))
            removal.profiles << std::pair(place, *trashed);
        else
            removal.notTrashed.push_back(trashed.error());
    }
}

Result<> restoreProfiles(const LinkRemoval& removal)
{
    for (const auto& [original, trashed] : removal.profiles)
        if (Result<> back = restoreFromTrash(trashed, original); !back)
            return back;
    return {};
}

// What a removal took away before its save failed: the icon and the launcher back in place.
// The save's failure comes first; any of these failing as well is joined to it.
Failure putBack(const Context& context, const LinkRemoval& removal, Failure failure)
{
    if (!removal.icon.isEmpty())
        failure = joined(std::move(failure), replaceFile(context.paths.iconPNG(removal.link.id), removal.icon));
    if (removal.launcher)
        failure = joined(std::move(failure), restoreLauncher(context, *removal.launcher));
    return joined(std::move(failure), restoreProfiles(removal));
}

} // namespace

Result<LinkRemoval> removeLink(const Context& context, const WebLink& link)
{
    const LauncherNameLock held(context.paths, safeAppName(link.name));
    if (held.failure())
        return failed(*held.failure());
    // A library that cannot be saved must not lose the launcher before the record.
    if (Result<> writable = checkLibraryWritable(context.paths); !writable)
        return failed(writable.error());
    LinkRemoval removal;
    removal.link = link;
    removal.launcher = removeLauncher(context, link.appName);
    if (removal.launcher && removal.launcher->notTrashed)
        removal.notTrashed.push_back(*removal.launcher->notTrashed);
    trashWindowPlaces(context, link, removal);
    if (const QString icon = context.paths.iconPNG(link.id); !icon.isEmpty()) {
        Result<QByteArray> bytes = readRegularFile(icon, cachedIconLimit);
        if (bytes)
            removal.icon = std::move(*bytes);
        else if (bytes.error().kind != Failure::Kind::System || bytes.error().code != ENOENT)
            return failed(putBack(context, removal, bytes.error()));
        if (::unlink(QFile::encodeName(icon).constData()) != 0 && errno != ENOENT)
            return failed(putBack(context, removal, lastSystemFailure(icon)));
    }
    Result<LibraryChange> change = changeLibrary(context.paths, [&](QList<WebLink>& library) {
        const auto it = std::find_if(library.begin(), library.end(), [&](const WebLink& l) { return l.id == link.id; });
        removal.index = it == library.end() ? -1 : it - library.begin();
        library.removeIf([&](const WebLink& l) { return l.id == link.id; });
        return Result<>();
    });
    if (!change)
        return failed(putBack(context, removal, change.error()));
    if (removal.launcher && !removal.launcher->unregistered)
        return failed(removal.launcher->unregistered.error());
    removal.change = std::move(*change);
    return removal;
}

Result<LibraryChange> undoRemoval(const Context& context, const LinkRemoval& removal)
{
    const WebLink& link = removal.link;
    const LauncherNameLock held(context.paths, safeAppName(link.name));
    if (held.failure())
        return failed(*held.failure());
    // The record first: when the name was taken meanwhile nothing else is touched.
    Result<LibraryChange> change = changeLibrary(context.paths, [&](QList<WebLink>& library) -> Result<> {
        for (const WebLink& other : library)
            if (other.id == link.id || sameLauncher(other.name, link.name))
                return failed(Failure{Failure::Kind::NameTaken, 0, link.name});
        library.insert(std::clamp<qsizetype>(removal.index, 0, library.size()), link);
        return {};
    });
    if (!change)
        return change;
    if (!removal.icon.isEmpty())
        if (Result<> written = replaceFile(context.paths.iconPNG(link.id), removal.icon); !written)
            return failed(written.error());
    if (Result<> back = restoreProfiles(removal); !back)
        return failed(back.error());
    if (removal.launcher)
        if (Result<> back = restoreLauncher(context, *removal.launcher); !back)
            return failed(back.error());
    return change;
}

} // namespace vintari
