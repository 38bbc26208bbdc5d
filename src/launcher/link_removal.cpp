#include "launcher/link_removal.h"

#include "launcher/launcher_naming.h"
#include "launcher/name_lock.h"
#include "library/file_replace.h"
#include "library/paths.h"

#include <QCoreApplication>
#include <QFile>

namespace vintari {

Result<LinkRemoval> removeLink(const WebLink& link)
{
    const LauncherNameLock held(safeAppName(link.name));
    if (held.failure())
        return failed(*held.failure());
    LinkRemoval removal{{}, link};
    removal.launcher = removeLauncher(link.appName);
    if (const QString icon = Paths::iconPNG(link.id); !icon.isEmpty()) {
        if (QFile file(icon); file.open(QIODevice::ReadOnly))
            removal.icon = file.readAll();
        QFile::remove(icon);
    }
    Result<LibraryChange> change = changeLibrary([&](QList<WebLink>& library) {
        const auto it = std::find_if(library.begin(), library.end(), [&](const WebLink& l) { return l.id == link.id; });
        removal.index = it == library.end() ? -1 : it - library.begin();
        library.removeIf([&](const WebLink& l) { return l.id == link.id; });
        return Result<>();
    });
    if (!change)
        return failed(change.error());
    if (removal.launcher && !removal.launcher->unregistered)
        return failed(removal.launcher->unregistered.error());
    removal.change = std::move(*change);
    return removal;
}

Result<LibraryChange> undoRemoval(const LinkRemoval& removal)
{
    const WebLink& link = removal.link;
    const LauncherNameLock held(safeAppName(link.name));
    if (held.failure())
        return failed(*held.failure());
    // The record first: when the name was taken meanwhile nothing else is touched.
    Result<LibraryChange> change = changeLibrary([&](QList<WebLink>& library) -> Result<> {
        for (const WebLink& other : library)
            if (other.id == link.id || sameLauncher(other.name, link.name))
                return failed(messageFailure(QCoreApplication::translate("Store", "已经有同名的网址了")));
        library.insert(std::clamp<qsizetype>(removal.index, 0, library.size()), link);
        return {};
    });
    if (!change)
        return change;
    if (!removal.icon.isEmpty())
        if (Result<> written = replaceFile(Paths::iconPNG(link.id), removal.icon); !written)
            return failed(written.error());
    if (removal.launcher)
        if (Result<> back = restoreLauncher(*removal.launcher); !back)
            return failed(back.error());
    return change;
}

} // namespace vintari
