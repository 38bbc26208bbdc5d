#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vintari {

// The bytes of a "data:image/…" address (base64 or percent-encoded); nothing for any other.
std::optional<QByteArray> imageDataUrlBytes(const QString& address);

} // namespace vintari
