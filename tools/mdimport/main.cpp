// mdimport BUNDLE: asks desktop launchers to re-read the applications folder by refreshing
// its modification time (KDE's index checks it; GNOME watches the folder anyway). Plain C++
// without Qt: it runs on every launcher build and keyword change.
#include "library/data_home.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// mkdir -p
bool makeFolders(const std::string& path)
{
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/')
            continue;
        const std::string prefix = path.substr(0, at);
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

} // namespace

int main()
{
    const std::string folder = vintari::dataHomeFromEnvironment() + "/applications";
    if (!makeFolders(folder) || utimensat(AT_FDCWD, folder.c_str(), nullptr, 0) != 0) {
        std::fprintf(stderr, "mdimport: %s: %s\n", folder.c_str(), std::strerror(errno));
        return 1;
    }
    return 0;
}
