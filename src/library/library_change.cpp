#include "library/library_change.h"

#include "library/link_file.h"
#include "library/paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace vintari {
namespace {

// Long enough for any honest writer (a read, one change, one write); a holder that died is
// detected at once by its process id, so this only bounds a hung one.
constexpr int lockWaitMs = 30 * 1000;

} // namespace

QString libraryLockPath() { return Paths::dataFile() + QStringLiteral(".lock"); }

LibraryChange changeLibrary(const std::function<QString(QList<WebLink>&)>& change)
{
    Paths::ensure();
    LibraryChange result;
    QLockFile lock(libraryLockPath());
    if (!lock.tryLock(lockWaitMs)) {
        result.error = QCoreApplication::translate("Library", "资料库正被另一个程序使用：") + libraryLockPath();
        return result;
    }

    const QString path = Paths::dataFile();
    QFile file(path);
    if (file.exists()) {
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
