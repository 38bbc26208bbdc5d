#include "launcher/name_lock.h"

#include "platform/file_io.h"
#include "library/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vintari {

LauncherNameLock::LauncherNameLock(const Paths& paths, const QString& appName)
{
    // Names can be long or hold anything; the lock file is named by a digest. Launcher names
    // that differ only in case share a lock, as they may share a folder on some file systems.
    const QString folder = paths.supportDir + QStringLiteral("/locks");
    consumeFailure(makeFolders(QFile::encodeName(folder).toStdString()), "a missing folder fails the open below, with its reason");
    const QByteArray digest = QCryptographicHash::hash(appName.toLower().toUtf8(), QCryptographicHash::Sha1).toHex();
    const QString path = folder + '/' + QString::fromLatin1(digest) + QStringLiteral(".lock");
    fd_ = open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        failure_ = lastSystemFailure(path);
        return;
    }
    while (flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR)
            continue;
        failure_ = lastSystemFailure(path);
        close(fd_);
        fd_ = -1;
        return;
    }
}

LauncherNameLock::~LauncherNameLock()
{
    if (fd_ >= 0)
        close(fd_); // closing releases the lock
}

} // namespace vintari
