#include "launcher/folder_move.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <stdio.h>

namespace vintari {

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
        return failed(Failure{Failure::Kind::Exists, 0, to});
    // Links are copied as links; folders and files keep their permissions.
    std::error_code copyError;
    std::filesystem::copy(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, copyError);
    if (copyError) {
        QDir(to).removeRecursively();
        return failed(systemFailure(copyError.value(), to));
    }
    QDir(from).removeRecursively();
    return {};
}

} // namespace vintari
