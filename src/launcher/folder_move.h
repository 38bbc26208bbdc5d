#pragma once

#include "failure/failure.h"

#include <QString>

namespace vintari {

// Moves a folder to a destination that must not exist, across file systems too (copy, then
// remove).
Result<> moveFolder(const QString& from, const QString& to);

} // namespace vintari
