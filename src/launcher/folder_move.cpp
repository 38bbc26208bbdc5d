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
        const Failure failure = systemFailure(copyError.value(), to);
        return failed(QDir(to).removeRecursively() ? failure : joined(failure, Failure{Failure::Kind::NotWritten, 0, to}));
    }
    // The copy is in place. What cannot be removed of the source stays behind in a build
    // folder, which the next build's sweep takes away.
    const bool sourceRemoved = QDir(from).removeRecursively();
    Q_UNUSED(sourceRemoved);
    return {};
}

} // namespace vintari
