#pragma once

#include <QString>

#include <optional>

namespace vintari {

// The value of one attribute inside one bookmark file's tag: double-quoted, single-quoted or
// bare, the name matched whole and case-insensitively; character references are left as they are.
std::optional<QString> htmlAttr(const QString& tag, const QString& name);

} // namespace vintari
