/*
 * Wraps POSIX file calls so that a failed call comes back as an errno value in a SysResult.
 * Writing goes through one loop that handles partial writes, and closing through a helper that
 * counts a failed close as a failure, since some file systems report write errors only there. The
 * error is read from the global errno, so cleanup between the failing call and that read has to
 * preserve it. The path helpers at the end work on text and do not check that a path exists.
 */
#include "platform/file_io.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vintari {
namespace {

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC; // a write that takes nothing has no room left
        if (n <= 0)
            return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

// Closes without losing the errno of an earlier failure.
bool closeKeepingError(int fd, bool ok)
{
    const int saved = errno;
    const bool closed = ::close(fd) == 0;
    if (!ok)
        errno = saved;
    return ok && closed;
}

} // namespace

// A zero errno would make a failure look like "no error", so EIO takes its place.
std::unexpected<int> lastError() { return std::unexpected(errno != 0 ? errno : EIO); }

SysResult<std::string> readFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    // Read straight into the string, sized by the file; a file that grows meanwhile is read on.
    struct stat st {};
    // One byte more than the file's size leaves room for the read that finds the end: a 100-byte
    // file fills 100 of 101 bytes and the next read returns 0 without growing the buffer. A size
    // of 0 may mean unknown rather than empty, as under /proc, so it gets the default.
    std::string bytes(::fstat(fd, &st) == 0 && st.st_size > 0 ? std::size_t(st.st_size) + 1 : 65536, '\0');
    std::size_t used = 0;
    for (;;) {
        // A full buffer would make the next read ask for 0 bytes, whose result of 0 looks like the
        // end of the file.
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            closeKeepingError(fd, false);
            return lastError();
        }
        if (n == 0)
            break;
        used += std::size_t(n);
    }
    ::close(fd);
    bytes.resize(used);
    return bytes;
}

SysResult<> writeFile(const std::string& path, std::string_view bytes, unsigned mode)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0 || !closeKeepingError(fd, writeAll(fd, bytes)))
        return lastError();
    return {};
}

SysResult<> writeFileAtomically(const std::string& path, std::string_view bytes, unsigned mode, bool sync)
{
    std::string temporary = path + ".XXXXXX";
    // mkostemp writes the chosen name into its argument, so it needs a writable, terminated
    // buffer.
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return lastError();
    temporary = name.data();
    // mkostemp creates the file with mode 0600; fchmod sets the wanted one, unaffected by the
    // umask. The sync must come before the rename, or a crash could leave the final name on data
    // that never reached the disk.
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && (!sync || ::fsync(fd) == 0);
    if (!closeKeepingError(fd, written) || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // Taken before unlink, which may change errno.
        const std::unexpected<int> error = lastError();
        ::unlink(temporary.c_str());
        return error;
    }
    return {};
}

SysResult<> removeFile(const std::string& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return lastError();
    return {};
}

SysResult<> makeFolders(const std::string& path)
{
    // Usually everything exists: one stat, no mkdir that fails on an existing folder.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? SysResult<>() : std::unexpected(ENOTDIR);
    if (errno != ENOENT)
        return lastError();
    // Parents first: for "/a/b/c" with only "/a" present, this makes "/a/b" before "/a/b/c". The
    // size test ensures that each recursion gets a shorter path.
    if (const std::string parent = parentFolder(path); parent.size() < path.size() && parent != "." && parent != "/")
        if (SysResult<> made = makeFolders(parent); !made)
            return made;
    if (::mkdir(path.c_str(), 0755) == 0)
        return {};
    // Made meanwhile by another writer: a folder is as good as ours.
    if (errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return {};
    return lastError();
}

std::string parentFolder(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string completeBaseName(const std::string& path)
{
    // Without a slash, npos + 1 wraps to 0 and keeps the whole path.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.find_last_of('.'));
}

std::string_view trimmedSpace(std::string_view text)
{
    constexpr std::string_view space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string absoluteCleanPath(const std::string& path)
{
    std::string full = path;
    if (path.empty() || path[0] != '/') {
        char cwd[4096];
        full = ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + '/' + path : '/' + path;
    }
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at < full.size()) {
        std::size_t end = full.find('/', at);
        if (end == std::string::npos)
            end = full.size();
        const std::string part = full.substr(at, end - at);
        // "/a/./b//../c" collects a and b, drops b and adds c, giving "/a/c". A ".." at the root
        // has nothing to remove and is ignored.
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string clean;
    for (const std::string& part : parts)
        clean += '/' + part;
    return clean.empty() ? "/" : clean;
}

} // namespace vintari
