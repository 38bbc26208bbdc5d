/*
 * Takes a launcher out of its folder and can put it back: the removal returns a record of both
 * paths and any failures, which the restore needs to reverse the move.
 */
#include "launcher/launcher_removal.h"

#include "launcher/tool_runner.h"
#include "context/context.h"
#include "launcher/trash.h"
#include "library/paths.h"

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
    // exists() follows symbolic links, so a dangling one counts as a launcher only through
    // isSymLink().
    if (path.isEmpty() || (!info.exists() && !info.isSymLink()))
        return std::nullopt;
    // A failed unregistering is kept in the record and does not stop the removal.
    RemovedLauncher removed{path, {}, runTool(context, Tool::Lsregister, {"-u", path}), std::nullopt};
    Result<QString> trashed = moveToTrash(context, path);
    if (trashed) {
        removed.trashed = *trashed;
        return removed;
    }
    // A launcher is rebuilt from its link at will; said, since it cannot come back by undo.
    removed.notTrashed = trashed.error();
    // A link to a folder is removed as a file, so the folder it points to keeps its contents.
    const bool deleted = info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
    if (!deleted)
        removed.notTrashed = joined(*removed.notTrashed, Failure{Failure::Kind::NotWritten, 0, path});
    return removed;
}

Result<> restoreLauncher(const Context& context, const RemovedLauncher& removed)
{
    if (removed.trashed.isEmpty())
        return failed(Failure{Failure::Kind::Gone, 0, removed.original});
    if (Result<> back = restoreFromTrash(removed.trashed, removed.original); !back)
        return back;
    // Registered only once the bundle is back at its original path.
    return runTool(context, Tool::Lsregister, {"-f", removed.original});
}

} // namespace vintari
