/*
 * Gives each launcher build a private folder that is removed with its owner, and clears away
 * folders left by builds that ended early. The two sides cooperate through a lock on the folder
 * itself: a build holds it for as long as its object lives, and the sweep deletes only what it can
 * lock. The system drops the lock when a process dies, which is how an abandoned folder becomes
 * removable.
 */
#include "launcher/build_folder.h"

#include "platform/file_io.h"
#include "library/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vintari {
namespace {

int openLocked(const QString& folder, int how)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, how) != 0) {
        // close may overwrite errno, and the callers report the reason the lock failed.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

} // namespace

Result<BuildFolder> BuildFolder::create(const Context& context)
{
    const QString parent = context.paths.buildsDir;
    if (SysResult<> made = makeFolders(QFile::encodeName(parent).toStdString()); !made)
        return failed(systemFailure(made.error(), parent));
    const QString path = parent + '/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0)
        return failed(systemFailure(errno, path));
    const int fd = openLocked(path, LOCK_EX);
    if (fd < 0) {
        const Failure failure = systemFailure(errno, path);
        // The new folder is taken away again; if that fails too, both failures are reported.
        return failed(::rmdir(QFile::encodeName(path).constData()) == 0 ? failure : joined(failure, lastSystemFailure(path)));
    }
    return BuildFolder(path, fd);
}

BuildFolder::BuildFolder(BuildFolder&& other) noexcept : path_(std::move(other.path_)), fd_(other.fd_)
{
    // The emptied source must neither delete the folder nor close the descriptor that now belong
    // to the new object.
    other.path_.clear();
    other.fd_ = -1;
}

BuildFolder::~BuildFolder()
{
    // A folder that cannot be removed now is taken away by a later build's sweep.
    if (!path_.isEmpty()) {
        // Removed while the lock is still held, so a sweep does not start on the same folder
        // meanwhile.
        const bool removed = QDir(path_).removeRecursively();
        Q_UNUSED(removed);
    }
    if (fd_ >= 0)
        ::close(fd_);
}

QStringList sweepStaleBuilds(const Context& context, int minimumAgeSeconds)
{
    QStringList removed;
    const QDateTime cutoff = QDateTime::currentDateTime().addSecs(-minimumAgeSeconds);
    const QDir builds(context.paths.buildsDir);
    for (const QFileInfo& entry : builds.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // The age test also shields a folder just created but not yet locked, provided the minimum
        // age is longer than that gap.
        if (entry.isSymLink() || entry.lastModified() > cutoff)
            continue;
        // LOCK_NB makes a held lock fail at once instead of waiting for the other build to finish.
        const int fd = openLocked(entry.filePath(), LOCK_EX | LOCK_NB);
        if (fd < 0)
            continue; // a build is running in it
        if (QDir(entry.filePath()).removeRecursively())
            removed << entry.filePath();
        ::close(fd);
    }
    return removed;
}

} // namespace vintari
