#pragma once

#include "failure/failure.h"

#include <QByteArray>
#include <QString>

#include <string_view>

namespace vintari {

// A file of the core written through the platform layer: a temporary file beside it, synced
// and renamed over it, every step checked; the failure names the file and its errno.
Result<> replaceFile(const QString& path, std::string_view bytes, unsigned mode = 0644);
inline Result<> replaceFile(const QString& path, const QByteArray& bytes, unsigned mode = 0644)
{
    return replaceFile(path, std::string_view(bytes.constData(), std::size_t(bytes.size())), mode);
}

} // namespace vintari
