#pragma once

#include <QString>

#include <optional>

namespace vintari {

// The one-line launcher script: open location "ADDRESS", with "\" and the double quote
// escaped by a backslash (backslashes first, so the ones added for quotes stay single).
QString openLocationScript(const QString& address);

// The address of such a script; nothing for any other text.
std::optional<QString> parseOpenLocationScript(const QString& script);

} // namespace vintari
