#include "launcher/launcher_removal.h"

#include "launcher/tool_runner.h"
#include "launcher/tools.h"
#include "launcher/trash.h"
#include "library/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vintari {

std::optional<RemovedLauncher> removeLauncher(const std::optional<QString>& appName)
{
    if (!appName)
        return std::nullopt;
    const QString path = Paths::launcherPath(*appName);
    const QFileInfo info(path);
    if (path.isEmpty() || (!info.exists() && !info.isSymLink()))
        return std::nullopt;
    RemovedLauncher removed{path, {}, {}};
    if (const RunResult r = run(Tools::lsregister(), {"-u", path}); r.status != 0)
        removed.error = toolFailure(Tools::lsregister(), r);
    if (std::optional<QString> trashed = moveToTrash(path)) {
        removed.trashed = *trashed;
        return removed;
    }
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
    return removed;
}

bool restoreLauncher(const RemovedLauncher& removed)
{
    if (removed.trashed.isEmpty() || !restoreFromTrash(removed.trashed, removed.original))
        return false;
    return run(Tools::lsregister(), {"-f", removed.original}).status == 0;
}

} // namespace vintari
