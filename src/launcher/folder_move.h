#pragma once

#include <QString>

namespace vintari {

// Moves a folder to a destination that must not exist, across file systems too (copy, then
// remove). Returns an empty text on success, else the platform's description of the failure.
QString moveFolder(const QString& from, const QString& to);

} // namespace vintari
