// mdimport and touch: the times that tell desktop launchers to look again.
#include "platform/tool_step.h"

#include "platform/file_io.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vintari {

ToolOutcome mdimportStep(const std::vector<std::string>&, const ToolPlace& place)
{
    // KDE's index checks the applications folder's modification time; GNOME watches the folder.
    const std::string folder = place.dataHome + "/applications";
    if (!makeFolders(folder) || ::utimensat(AT_FDCWD, folder.c_str(), nullptr, 0) != 0)
        return toolFailed("mdimport", folder + ": " + std::strerror(errno));
    return {};
}

ToolOutcome touchStep(const std::vector<std::string>& args, const ToolPlace&)
{
    if (args.size() != 1)
        return toolFailed("/usr/bin/touch", "usage: touch FILE");
    const std::string& path = args[0];
    if (::utimensat(AT_FDCWD, path.c_str(), nullptr, 0) == 0)
        return {};
    if (errno == ENOENT) {
        if (const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666); fd >= 0) {
            ::close(fd);
            return {};
        }
    }
    // In the words of the system's touch, which this step stands for.
    return toolFailed("/usr/bin/touch", "cannot touch '" + path + "': " + std::strerror(errno));
}

} // namespace vintari
