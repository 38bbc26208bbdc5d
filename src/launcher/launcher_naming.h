#pragma once

#include <QString>

namespace vintari {

// The launcher bundle's file name for a display name: trimmed of spaces and tabs, "/" and ":"
// become "-", "未命名" when blank, leading dots become full-width dots (never a hidden
// folder), a name too long for a file name is cut and given a hash of the whole, then ".app".
QString safeAppName(const QString& name);

// Two names denote one launcher when their safe names are equal (canonical equivalence counts).
bool sameLauncher(const QString& a, const QString& b);
// What sameLauncher compares, for sets and look-ups.
QString launcherKey(const QString& name);

} // namespace vintari
