#include "launcher/link_install.h"

#include "launcher/launcher_build.h"
#include "launcher/launcher_naming.h"
#include "launcher/name_lock.h"
#include "library/library_change.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "launcher/launcher_removal.h"

#include <QDebug>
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
// that no record names. The save's failure is what the caller reports; these are only logged.
void discardBuild(const Context& context, const WebLink& built)
{
    if (const std::optional<RemovedLauncher> removed = removeLauncher(context, built.appName); removed && !removed->unregistered)
        qWarning().noquote() << describe(removed->unregistered.error());
    if (const QString icon = context.paths.iconPNG(built.id);
        !icon.isEmpty() && ::unlink(QFile::encodeName(icon).constData()) != 0 && errno != ENOENT)
        qWarning().noquote() << describe(lastSystemFailure(icon));
}

} // namespace

Result<Installed> installAndRecord(const Context& context, const QString& name, const RecordChoice& choose, const Image& icon)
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
    Result<WebLink> built = installLink(context, *chosen, icon);
    if (!built)
        return failed(built.error());
    Result<LibraryChange> saved = changeLibrary(context.paths, 
        [&](QList<WebLink>& library) {
            putRecord(library, *built);
            return Result<>();
        },
        snapshot ? &*snapshot : nullptr);
    if (!saved) {
        const bool isNew = std::none_of(library.begin(), library.end(), [&](const WebLink& l) { return l.id == built->id; });
        if (isNew)
            discardBuild(context, *built);
        return failed(saved.error());
    }
    return Installed{*built, std::move(saved->links), saved->recovery};
}

} // namespace vintari
