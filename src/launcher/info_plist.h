#pragma once

#include "failure/failure.h"
#include "platform/plist_dict.h"

#include <QString>

namespace vintari {

// A launcher's Contents/Info.plist: read (any plist format, a dictionary at its root) and
// written back as XML, atomically.
Result<PlistDict> readInfoPlist(const QString& path);
Result<> writeInfoPlist(const QString& path, const PlistDict& info);

} // namespace vintari
