#include "library/library_change.h"

#include "library/link_file.h"
#include "library/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vintari {

QString libraryLockPath(const Paths& paths) { return paths.dataFile + QStringLiteral(".lock"); }

namespace {

// Why a lock file could not be written: the errno a small write beside it gets now, if any.
std::optional<int> writeProblem(const QString& folder)
{
    const QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.write-probe-%1").arg(getpid()));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    const char bytes[256] = {};
    const bool written = ::write(fd, bytes, sizeof bytes) == ssize_t(sizeof bytes) && ::fsync(fd) == 0;
    const std::optional<int> error = written ? std::nullopt : std::optional(errno);
    ::close(fd);
    ::unlink(probe.constData()); // our own probe; one left behind is harmless
    return error;
}

} // namespace

Result<std::unique_ptr<LibraryLock>> lockLibrary(const Paths& paths)
{
    auto held = std::make_unique<LibraryLock>(libraryLockPath(paths));
    if (held->lock.tryLock(libraryLockWaitMs))
        return held;
    if (held->lock.error() == QLockFile::LockFailedError)
        return failed({Failure::Kind::Busy, 0, libraryLockPath(paths)});
    if (const std::optional<int> error = writeProblem(paths.supportDir))
        return failed(systemFailure(*error, libraryLockPath(paths)));
    return failed(Failure{Failure::Kind::NotWritten, 0, libraryLockPath(paths)});
}

Result<> checkLibraryWritable(const Paths& paths)
{
    paths.ensure();
    if (Result<std::unique_ptr<LibraryLock>> lock = lockLibrary(paths); !lock)
        return failed(lock.error());
    return {};
}

LibraryStamp libraryStamp(const Paths& paths)
{
    return fileStamp(QFile::encodeName(paths.dataFile).toStdString()).value_or(FileStamp{});
}

Result<LibrarySnapshot> readLibrarySnapshot(const Paths& paths)
{
    // The stamp first: a write after it makes the stamp stale, never a stale read look fresh.
    LibrarySnapshot snapshot;
    snapshot.stamp = libraryStamp(paths);
    Result<QList<WebLink>> links = readLinks(paths);
    if (!links)
        return failed(links.error());
    snapshot.links = std::move(*links);
    return snapshot;
}

namespace {

// The library on disk now, under the lock. A file that does not decode is kept aside and the
// newest good backup stands in for it: a recovery that happened, so the file is written back.
Result<LibraryChange> readUnderLock(const Paths& paths)
{
    const QString path = paths.dataFile;
    Result<QList<WebLink>> links = readLinks(paths);
    if (links)
        return LibraryChange{std::move(*links), {}};
    // A library that does not decode (or is over the size we read) is treated as damaged: its
    // backup takes its place. One that cannot be read at all is never replaced: its links may
    // still be there.
    if (!isDamagedData(links.error().kind) && links.error().kind != Failure::Kind::TooLarge)
        return failed(links.error());
    Result<QString> aside = keepUnreadableFileAside(path);
    if (!aside)
        return failed(aside.error());
    LibraryChange read{{}, {*aside, {}, {}}};
    if (std::optional<LibraryBackup> backup = newestBackup(paths)) {
        read.recovery.restoredFrom = backup->path;
        read.links = backup->links;
    }
    return read;
}

} // namespace

namespace {

Result<LibraryChange> changeUnderLock(const Paths& paths, const LibraryEdit& change, const LibrarySnapshot* known, bool alwaysWrite)
{
    paths.ensure();
    Result<std::unique_ptr<LibraryLock>> lock = lockLibrary(paths);
    if (!lock)
        return failed(lock.error());

    LibraryChange result;
    if (known && known->stamp.inode >= 0 && known->stamp == libraryStamp(paths)) {
        result.links = known->links; // the file is still the one the snapshot was read from
    } else {
        Result<LibraryChange> read = readUnderLock(paths);
        if (!read)
            return failed(read.error());
        result = std::move(*read);
    }
    const bool mustWrite = result.recovery.happened();

    QList<WebLink> changed = result.links;
    if (Result<> edited = change(changed); !edited)
        return failed(edited.error());
    if (changed == result.links && !mustWrite && !alwaysWrite)
        return result;
    Result<std::vector<Failure>> written = writeLibraryFile(paths, encodeLinks(changed));
    if (!written)
        return failed(written.error());
    result.recovery.backupFailures = std::move(*written);
    result.links = std::move(changed);
    return result;
}

} // namespace

Result<LibraryChange> changeLibrary(const Paths& paths, const LibraryEdit& change, const LibrarySnapshot* known)
{
    return changeUnderLock(paths, change, known, false);
}

Result<LibraryChange> readLibraryRecovering(const Paths& paths)
{
    paths.ensure();
    if (Result<QList<WebLink>> links = readLinks(paths))
        return LibraryChange{std::move(*links), {}};
    return changeLibrary(paths, [](QList<WebLink>&) { return Result<>(); });
}

Result<LibraryChange> saveLinks(const Paths& paths, const QList<WebLink>& links)
{
    // Written even when equal: the file then holds exactly what this program writes.
    return changeUnderLock(
        paths,
        [&](QList<WebLink>& library) {
            library = links;
            return Result<>();
        },
        nullptr, true);
}

} // namespace vintari
