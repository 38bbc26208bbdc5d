/*
 * Gives the paths of the helper programs: a folder, overridden or default, with a fixed name
 * added. The path of touch is fixed, so the override does not reach it. The override is shared by
 * all threads and is read and written under a mutex.
 */
#include "launcher/tools.h"

#include "library/paths.h"


#include <mutex>

namespace vintari::Tools {
namespace {

std::mutex overrideMutex;
QString overrideDir;

QString defaultDirectory()
{
    // Worked out on the first call that needs it, then kept.
    static const QString value = Paths::installed(QStringLiteral("libexec/vintari"));
    return value;
}

QString tool(const char* name) { return directory() + '/' + QLatin1String(name); }

} // namespace

QString directory()
{
    std::lock_guard lock(overrideMutex);
    return overrideDir.isEmpty() ? defaultDirectory() : overrideDir;
}

void setDirectory(const QString& path)
{
    std::lock_guard lock(overrideMutex);
    overrideDir = path;
}

QString osacompile() { return tool("osacompile"); }
QString iconutil() { return tool("iconutil"); }
QString codesign() { return tool("codesign"); }
QString lsregister() { return tool("lsregister"); }
QString mdimport() { return tool("mdimport"); }
QString touch() { return QStringLiteral("/usr/bin/touch"); }

} // namespace vintari::Tools
