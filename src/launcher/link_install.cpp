#include "launcher/link_install.h"

#include "launcher/launcher_build.h"
#include "launcher/launcher_naming.h"
#include "launcher/name_lock.h"
#include "library/library_change.h"
#include "library/link_file.h"

namespace vintari {

void putRecord(QList<WebLink>& library, const WebLink& record)
{
    auto same = std::find_if(library.begin(), library.end(), [&](const WebLink& l) { return l.id == record.id; });
    if (same != library.end())
        *same = record;
    else
        library << record;
}

Result<Installed> installAndRecord(const QString& name, const RecordChoice& choose, const Image& icon)
{
    const LauncherNameLock held(safeAppName(name));
    if (held.failure())
        return failed(*held.failure());
    // Read under the name lock: an earlier build of this name has finished and saved by now.
    // The saving below reuses this reading unless the file changed meanwhile; a damaged file
    // is left to that saving, which keeps it aside and recovers under the library lock.
    const Result<LibrarySnapshot> snapshot = readLibrarySnapshot();
    const Result<WebLink> chosen = choose(snapshot ? snapshot->links : loadLinks());
    if (!chosen)
        return failed(chosen.error());
    Result<WebLink> built = installLink(*chosen, icon);
    if (!built)
        return failed(built.error());
    Result<LibraryChange> saved = changeLibrary(
        [&](QList<WebLink>& library) {
            putRecord(library, *built);
            return Result<>();
        },
        snapshot ? &*snapshot : nullptr);
    if (!saved)
        return failed(saved.error());
    return Installed{*built, std::move(saved->links), saved->recovery};
}

} // namespace vintari
