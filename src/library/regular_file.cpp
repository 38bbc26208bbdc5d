/*
 * Reads or copies files through a descriptor that was checked after opening, so a path swapped in
 * between changes nothing. openRegular() does the checks for all three public functions; the whole
 * read and the copy then share readChunks() and differ only in what they do with a chunk. Each
 * failed system call is turned into a Failure at once, before another call can change errno.
 */
#include "library/regular_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <limits>

namespace vintari {
namespace {

// Closes the file when it leaves scope, so each early return below releases it; -1 means none is
// open. Pass it by reference: a copy would close the same descriptor twice.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opened without waiting (a FIFO with no writer would block the open itself), then checked
// through the descriptor, so what is read is what was checked.
Result<> openRegular(const QString& path, qint64 limit, Descriptor& file)
{
    // O_NOCTTY keeps a terminal at this path from becoming the controlling one, and O_CLOEXEC
    // keeps the descriptor out of programs started meanwhile.
    file.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0)
        return failed(lastSystemFailure(path));
    struct stat st {};
    if (::fstat(file.fd, &st) != 0)
        return failed(lastSystemFailure(path));
    if (!S_ISREG(st.st_mode))
        return failed(Failure{Failure::Kind::NotAFile, 0, path, {}});
    // The failure carries the limit as an int, so a larger one is reported as INT_MAX.
    if (st.st_size > limit)
        return failed(Failure{Failure::Kind::TooLarge, int(std::min<qint64>(limit, INT_MAX)), path, {}});
    // Not waiting was for the open alone. That one flag is cleared and the others are kept, so the
    // reads that follow are ordinary blocking ones.
    const int flags = ::fcntl(file.fd, F_GETFL);
    if (flags < 0 || ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return failed(lastSystemFailure(path));
    return {};
}

// Reads up to `limit` + 1 bytes in chunks, handing each to `take`; a file that grew past the
// limit while it was read is refused like one that was too large from the start.
template <typename Take>
Result<> readChunks(int fd, const QString& path, qint64 limit, Take take)
{
    char buffer[64 * 1024];
    qint64 total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(lastSystemFailure(path));
        if (n == 0)
            return {};
        total += n;
        // Tested before the chunk is handed on, so `take` receives at most `limit` bytes in total.
        // A file of exactly `limit` bytes passes.
        if (total > limit)
            return failed(Failure{Failure::Kind::TooLarge, int(std::min<qint64>(limit, INT_MAX)), path, {}});
        if (Result<> taken = take(buffer, n); !taken)
            return taken;
    }
}

} // namespace

Result<QByteArray> readRegularFile(const QString& path, qint64 limit)
{
    Descriptor file;
    if (Result<> opened = openRegular(path, limit, file); !opened)
        return failed(opened.error());
    QByteArray bytes;
    const Result<> read = readChunks(file.fd, path, limit, [&](const char* data, ssize_t n) -> Result<> {
        bytes.append(data, n);
        return {};
    });
    if (!read)
        return failed(read.error());
    return bytes;
}

Result<QByteArray> readRegularFileHead(const QString& path, qint64 bytes)
{
    Descriptor file;
    // The largest possible limit turns the size check off; the checks for a regular file remain.
    if (Result<> opened = openRegular(path, std::numeric_limits<qint64>::max(), file); !opened)
        return failed(opened.error());
    // The full size is allocated up front, however short the file is.
    QByteArray head(bytes, Qt::Uninitialized);
    qint64 done = 0;
    while (done < bytes) {
        const ssize_t n = ::read(file.fd, head.data() + done, size_t(bytes - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(lastSystemFailure(path));
        if (n == 0)
            break;
        done += n;
    }
    // A file that ends early gives a shorter result: 10 bytes when 512 were asked for. The cut
    // drops the part of the buffer that was never filled.
    head.truncate(done);
    return head;
}

Result<> copyRegularFile(const QString& from, const QString& to, qint64 limit)
{
    Descriptor source;
    if (Result<> opened = openRegular(from, limit, source); !opened)
        return opened;
    Descriptor target;
    // O_EXCL makes the open fail when `to` already exists, so nothing is overwritten. Mode 0600
    // leaves the copy to its owner alone.
    target.fd = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (target.fd < 0)
        return failed(lastSystemFailure(to));
    return readChunks(source.fd, from, limit, [&](const char* data, ssize_t n) -> Result<> {
        // write() may accept fewer bytes than offered: after 4096 of 65536 the next round offers
        // the remaining 61440.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(target.fd, data + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                return failed(lastSystemFailure(to));
            done += w;
        }
        return {};
    });
}

} // namespace vintari
