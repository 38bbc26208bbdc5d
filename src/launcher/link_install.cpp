#include "launcher/link_install.h"

#include "launcher/launcher_build.h"
#include "launcher/launcher_naming.h"
#include "launcher/name_lock.h"
#include "library/library_change.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "launcher/launcher_removal.h"
#include "launcher/stand_in_icons.h"

#include <QFile>

#include <cerrno>
#include <unistd.h>

namespace vintari {

void putRecord(QList<WebLink>& library, const WebLink& record)
{
    auto same = std::find_if(library.begin(), library.end(), [&](const WebLink& l) { return l.id == record.id; });
    if (same != library.end())
        *same = record;
    else
        library << record;
}

namespace {

// A new link's launcher, entry and icon when its record could not be stored: nothing may stay
// that no record names. The save's failure comes first; what could not be taken away is joined.
Failure discardBuild(const Context& context, const WebLink& built, Failure failure)
{
    if (const std::optional<RemovedLauncher> removed = removeLauncher(context, built.appName); removed)
        failure = joined(std::move(failure), removed->unregistered);
    if (const QString icon = context.paths.iconPNG(built.id);
        !icon.isEmpty() && ::unlink(QFile::encodeName(icon).constData()) != 0 && errno != ENOENT)
        failure = joined(std::move(failure), lastSystemFailure(icon));
    return failure;
}

} // namespace

Result<Installed> installAndRecord(const Context& context, const QString& name, const RecordChoice& choose, const Image& icon,
                                   const InstallNotes& notes)
{
    const LauncherNameLock held(context.paths, safeAppName(name));
    if (held.failure())
        return failed(*held.failure());
    // Read under the name lock: an earlier build of this name has finished and saved by now.
    // The saving below reuses this reading unless the file changed meanwhile; a damaged file
    // is left to that saving, which keeps it aside and recovers under the library lock.
    const Result<LibrarySnapshot> snapshot = readLibrarySnapshot(context.paths);
    const QList<WebLink> library = snapshot ? snapshot->links : loadLinks(context.paths);
    const Result<WebLink> chosen = choose(library);
    if (!chosen)
        return failed(chosen.error());
    // Nothing is built for a library that cannot be saved.
    if (Result<> writable = checkLibraryWritable(context.paths); !writable)
        return failed(writable.error());
    Result<WebLink> built = installLink(context, *chosen, icon, notes.browser);
    if (!built)
        return failed(built.error());
    Result<> standInNoted;
    Result<LibraryChange> saved = changeLibrary(context.paths,
        [&](QList<WebLink>& library) {
            putRecord(library, *built);
            // Under the lock already: the mark is a small file beside the library. Its failure
            // costs only the later icon refresh, so the record is saved all the same.
            if (notes.standIn)
                standInNoted = markStandInIconUnderLock(context.paths, built->id, *notes.standIn);
            return Result<>();
        },
        snapshot ? &*snapshot : nullptr);
    if (!saved) {
        const bool isNew = std::none_of(library.begin(), library.end(), [&](const WebLink& l) { return l.id == built->id; });
        return failed(isNew ? discardBuild(context, *built, saved.error()) : saved.error());
    }
    return Installed{*built, std::move(saved->links), saved->recovery, standInNoted};
}

} // namespace vintari
