#include "launcher/link_removal.h"

#include "launcher/launcher_naming.h"
#include "launcher/launcher_removal.h"
#include "launcher/name_lock.h"
#include "library/paths.h"

#include <QFile>

namespace vintari {

Result<LibraryChange> removeLink(const WebLink& link)
{
    const LauncherNameLock held(safeAppName(link.name));
    if (held.failure())
        return failed(*held.failure());
    const std::optional<RemovedLauncher> removed = removeLauncher(link.appName);
    if (const QString icon = Paths::iconPNG(link.id); !icon.isEmpty())
        QFile::remove(icon);
    Result<LibraryChange> change = changeLibrary([&](QList<WebLink>& library) {
        library.removeIf([&](const WebLink& l) { return l.id == link.id; });
        return Result<>();
    });
    if (change && removed && !removed->unregistered)
        return failed(removed->unregistered.error());
    return change;
}

} // namespace vintari
