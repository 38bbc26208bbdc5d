#include "library/library_change.h"

#include "library/link_file.h"
#include "library/paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <sys/stat.h>

namespace vintari {
QString libraryLockPath() { return Paths::dataFile() + QStringLiteral(".lock"); }

QString libraryInUse()
{
    return QCoreApplication::translate("Library", "资料库正被另一个程序使用：") + libraryLockPath();
}

LibraryStamp libraryStamp()
{
    struct stat s {};
    if (::stat(QFile::encodeName(Paths::dataFile()).constData(), &s) != 0)
        return {};
    return {qint64(s.st_ino), qint64(s.st_size), qint64(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec,
            qint64(s.st_ctim.tv_sec) * 1000000000 + s.st_ctim.tv_nsec};
}

std::optional<LibrarySnapshot> readLibrarySnapshot()
{
    // The stamp first: a write after it makes the stamp stale, never a stale read look fresh.
    LibrarySnapshot snapshot;
    snapshot.stamp = libraryStamp();
    std::optional<QList<WebLink>> links = readLinks();
    if (!links)
        return std::nullopt;
    snapshot.links = std::move(*links);
    return snapshot;
}

LibraryChange changeLibrary(const std::function<QString(QList<WebLink>&)>& change, const LibrarySnapshot* known)
{
    Paths::ensure();
    LibraryChange result;
    QLockFile lock(libraryLockPath());
    if (!lock.tryLock(libraryLockWaitMs)) {
        result.error = libraryInUse();
        return result;
    }

    const QString path = Paths::dataFile();
    QFile file(path);
    if (known && known->stamp.inode >= 0 && known->stamp == libraryStamp()) {
        result.links = known->links; // the file is still the one the snapshot was read from
    } else if (file.exists()) {
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            // An unreadable library is never replaced: its links may still be there.
            result.error = path + QCoreApplication::translate("Library", "：") + file.errorString();
            return result;
        }
        const QByteArray bytes = file.readAll();
        file.close();
        if (std::optional<QList<WebLink>> links = decodeLinks(bytes))
            result.links = std::move(*links);
        else
            result.keptAside = keepUnreadableFileAside(path);
    }

    QList<WebLink> changed = result.links;
    if (QString refused = change(changed); !refused.isEmpty()) {
        result.error = refused;
        return result;
    }
    if (changed == result.links)
        return result;
    result.error = writeLibraryFile(encodeLinks(changed));
    if (result.ok())
        result.links = std::move(changed);
    return result;
}

} // namespace vintari
