#include "launcher/launcher_removal.h"

#include "launcher/tool_runner.h"
#include "launcher/tools.h"
#include "launcher/trash.h"
#include "library/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vintari {

void removeLauncher(const std::optional<QString>& appName)
{
    if (!appName)
        return;
    const QString path = Paths::launcherPath(*appName);
    const QFileInfo info(path);
    if (path.isEmpty() || (!info.exists() && !info.isSymLink()))
        return;
    run(Tools::lsregister(), {"-u", path});
    if (moveToTrash(path))
        return;
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

} // namespace vintari
