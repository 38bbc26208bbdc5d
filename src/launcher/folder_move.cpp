#include "launcher/folder_move.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>

namespace vintari {
namespace {

bool copyTree(const QString& from, const QString& to)
{
    const QFileInfo info(from);
    if (info.isSymLink())
        return QFile::link(info.symLinkTarget(), to);
    if (info.isDir()) {
        if (!QDir().mkdir(to))
            return false;
        QFile::setPermissions(to, info.permissions());
        const QDir dir(from);
        for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (!copyTree(dir.filePath(name), to + '/' + name))
                return false;
        return true;
    }
    return QFile::copy(from, to) && QFile::setPermissions(to, info.permissions());
}

} // namespace

Result<> moveFolder(const QString& from, const QString& to)
{
    if (renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                  RENAME_NOREPLACE)
        == 0)
        return {};
    const int error = errno;
    if (error != EXDEV)
        return failed(systemFailure(error, to));
    if (QFileInfo::exists(to))
        return failed(systemFailure(EEXIST, to));
    if (!copyTree(from, to)) {
        const Failure why = lastSystemFailure(to);
        QDir(to).removeRecursively();
        return failed(why);
    }
    QDir(from).removeRecursively();
    return {};
}

} // namespace vintari
