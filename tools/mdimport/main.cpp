// mdimport BUNDLE: asks desktop launchers to re-read the applications folder by refreshing
// its modification time (KDE's index checks it; GNOME watches the folder anyway). Plain C++
// without Qt: it runs on every launcher build and keyword change.
#include "platform/data_home.h"
#include "platform/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

int main()
{
    const std::string folder = vintari::dataHomeFromEnvironment() + "/applications";
    if (!vintari::makeFolders(folder) || utimensat(AT_FDCWD, folder.c_str(), nullptr, 0) != 0) {
        std::fprintf(stderr, "mdimport: %s: %s\n", folder.c_str(), std::strerror(errno));
        return 1;
    }
    return 0;
}
