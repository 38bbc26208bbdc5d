// mdimport and touch: the times that tell desktop launchers to look again.
#include "platform/tool_step.h"

#include "platform/file_io.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vintari {

ToolOutcome mdimportStep(const std::vector<std::string>&, const ToolPlace& place)
{
    // KDE's index checks the applications folder's modification time; GNOME watches the folder.
    const std::string folder = place.dataHome + "/applications";
    if (const SysResult<> made = makeFolders(folder); !made)
        return systemStepFailed(made.error(), folder);
    if (::utimensat(AT_FDCWD, folder.c_str(), nullptr, 0) != 0)
        return systemStepFailed(errno, folder);
    return {};
}

ToolOutcome touchStep(const std::vector<std::string>& args, const ToolPlace&)
{
    if (args.size() != 1)
        return stepFailed(StepFault::BadCall, "touch");
    const std::string& path = args[0];
    if (::utimensat(AT_FDCWD, path.c_str(), nullptr, 0) == 0)
        return {};
    if (errno == ENOENT) {
        if (const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666); fd >= 0) {
            ::close(fd);
            return {};
        }
    }
    return systemStepFailed(errno, path);
}

} // namespace vintari
