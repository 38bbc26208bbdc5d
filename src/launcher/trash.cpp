/*
 * Moves items to the home Trash and back by renaming, so no content is copied. An item there is
 * two entries under one name: the info file, whose exclusive creation claims the name, and the
 * item itself. moveToTrash takes the info file away again when the second step fails;
 * restoreFromTrash finds it from the trashed path alone, through the folder layout.
 */
#include "launcher/trash.h"

#include "platform/file_io.h"
#include "text/unicode_text.h"
#include "library/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vintari {

Result<QString> moveToTrash(const Context& context, const QString& path)
{
    const QString source = QFileInfo(path).absoluteFilePath();
    struct stat st{};
    // With lstat a symbolic link is itself the item, even when its target is missing.
    if (lstat(QFile::encodeName(source).constData(), &st) != 0)
        return failed(lastSystemFailure(source));
    const QString trash = context.paths.dataHome + "/Trash";
    for (const QString& folder : {trash + "/files", trash + "/info"})
        if (SysResult<> made = makeFolders(QFile::encodeName(folder).toStdString()); !made)
            return failed(systemFailure(made.error(), folder));

    // Room for ".trashinfo" and a number within the 255 bytes of a file name.
    const QString base = cutToUtf8Bytes(QFileInfo(source).fileName(), 255 - 10 - 6);
    // Percent-encoding keeps a line break in a file name from starting a new line of the info
    // file; slashes stay readable.
    const QByteArray info = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(source, "/")
                            + "\nDeletionDate=" + QDateTime::currentDateTime().toString("yyyy-MM-ddThh:mm:ss").toUtf8()
                            + "\n";
    for (int n = 1; n < 10000; ++n) {
        // The first try keeps the name, later ones add .2, .3 and so on. With a base of at most
        // 239 bytes, .9999 and .trashinfo bring it to 254, within the 255.
        const QString name = n == 1 ? base : QStringLiteral("%1.%2").arg(base).arg(n);
        const QByteArray infoPath = QFile::encodeName(trash + "/info/" + name + ".trashinfo");
        const int fd = open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return failed(lastSystemFailure(QFile::decodeName(infoPath)));
        }
        const bool written = write(fd, info.constData(), size_t(info.size())) == info.size();
        const int writeError = errno;
        close(fd);
        if (!written) {
            unlink(infoPath.constData());
            return failed(writeError ? systemFailure(writeError, QFile::decodeName(infoPath)) : Failure{Failure::Kind::NotWritten, 0, QFile::decodeName(infoPath)});
        }
        const QByteArray target = QFile::encodeName(trash + "/files/" + name);
        // An item can lie in files without an info file. The rename then fails with EEXIST, the
        // info file just made is withdrawn and the next number is tried.
        if (renameat2(AT_FDCWD, QFile::encodeName(source).constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE)
            == 0)
            return QFile::decodeName(target);
        // Saved first, because unlink may change errno.
        const int error = errno;
        unlink(infoPath.constData());
        if (error != EEXIST)
            return failed(systemFailure(error, source));
    }
    return failed(Failure{Failure::Kind::Exists, 0, trash + "/files/" + QFileInfo(source).fileName()}); // every free name was taken meanwhile
}

Result<> restoreFromTrash(const QString& trashed, const QString& original)
{
    // When something is at the original place the rename fails, and both the trashed item and its
    // info file stay.
    if (renameat2(AT_FDCWD, QFile::encodeName(trashed).constData(), AT_FDCWD, QFile::encodeName(original).constData(),
                  RENAME_NOREPLACE)
        != 0)
        return failed(lastSystemFailure(original));
    // Expects a path that moveToTrash gave: the info folder is looked for beside the item's own
    // folder.
    const QFileInfo item(trashed);
    // The item is back; an info file left without it is one no Trash view lists.
    const bool infoRemoved = QFile::remove(item.dir().absolutePath() + "/../info/" + item.fileName() + ".trashinfo");
    Q_UNUSED(infoRemoved);
    return {};
}

} // namespace vintari
