/*
 * Stats a path into a comparable stamp and lists a folder's sub-folders, returning an errno value
 * on failure. Both follow links, so a link counts as what it leads to.
 */
#include "platform/file_stamp.h"

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace vintari {

SysResult<FileStamp> fileStamp(const std::string& path, int folder)
{
    // The header spells the default as a number; the build stops if the platform's differs.
    static_assert(AT_FDCWD == -100);
    struct stat s {};
    if (::fstatat(folder, path.c_str(), &s, 0) != 0)
        return lastError();
    return FileStamp{std::int64_t(s.st_ino), std::int64_t(s.st_size),
                     std::int64_t(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec,
                     std::int64_t(s.st_ctim.tv_sec) * 1000000000 + s.st_ctim.tv_nsec};
}

SysResult<std::vector<std::string>> subfolderNames(const std::string& path)
{
    DIR* folder = ::opendir(path.c_str());
    if (!folder)
        return lastError();
    std::vector<std::string> names;
    // readdir returns null both at the end and on failure, and only errno tells them apart. It is
    // cleared before each call, also because the fstatat below may set it.
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat s {};
            isFolder = ::fstatat(::dirfd(folder), entry->d_name, &s, 0) == 0 && S_ISDIR(s.st_mode);
        }
        if (isFolder)
            names.emplace_back(name);
        errno = 0;
    }
    // Kept before closedir, which may change errno.
    const int error = errno; // readdir's own, or 0 at the end
    ::closedir(folder);
    if (error != 0)
        return std::unexpected(error);
    return names;
}

} // namespace vintari
