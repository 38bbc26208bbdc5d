/*
 * Converts the Qt path to the file system's encoding, writes through writeFileAtomically and turns
 * an error into a Failure.
 */
#include "library/file_replace.h"

#include "platform/file_io.h"

#include <QFile>

namespace vintari {

Result<> replaceFile(const QString& path, std::string_view bytes, unsigned mode)
{
    if (SysResult<> written = writeFileAtomically(QFile::encodeName(path).toStdString(), bytes, mode); !written)
        return failed(systemFailure(written.error(), path));
    return {};
}

} // namespace vintari
