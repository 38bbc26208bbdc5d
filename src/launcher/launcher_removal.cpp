#include "launcher/launcher_removal.h"

#include "launcher/tool_runner.h"
#include "context/context.h"
#include "launcher/trash.h"
#include "library/paths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace vintari {

std::optional<RemovedLauncher> removeLauncher(const Context& context, const std::optional<QString>& appName)
{
    if (!appName)
        return std::nullopt;
    const QString path = context.paths.launcherPath(*appName);
    const QFileInfo info(path);
    if (path.isEmpty() || (!info.exists() && !info.isSymLink()))
        return std::nullopt;
    RemovedLauncher removed{path, {}, runTool(context, Tool::Lsregister, {"-u", path})};
    Result<QString> trashed = moveToTrash(context, path);
    if (trashed) {
        removed.trashed = *trashed;
        return removed;
    }
    // A launcher is rebuilt from its link at will; said, since it cannot come back by undo.
    qWarning().noquote() << describe(trashed.error());
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
    return removed;
}

Result<> restoreLauncher(const Context& context, const RemovedLauncher& removed)
{
    if (removed.trashed.isEmpty())
        return failed(Failure{Failure::Kind::Gone, 0, removed.original});
    if (Result<> back = restoreFromTrash(removed.trashed, removed.original); !back)
        return back;
    return runTool(context, Tool::Lsregister, {"-f", removed.original});
}

} // namespace vintari
