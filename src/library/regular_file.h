#pragma once

#include "failure/failure.h"

#include <QByteArray>
#include <QString>

namespace vintari {

// Files that come from outside (a browser's profile, the library, a backup) are read only when
// they are regular files no larger than `limit` bytes: a FIFO would hang the read, a device
// never end it. Anything else is refused with the reason (NotAFile, TooLarge, the errno).
Result<QByteArray> readRegularFile(const QString& path, qint64 limit);

// The first `bytes` bytes of such a file, whatever its size.
Result<QByteArray> readRegularFileHead(const QString& path, qint64 bytes);

// The same rule for a copy: `from` copied to a new file `to`, every read and write checked.
Result<> copyRegularFile(const QString& from, const QString& to, qint64 limit);

} // namespace vintari
