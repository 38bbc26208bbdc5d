#pragma once

#include "library/web_link.h"

#include <QList>
#include <QStringList>

namespace vintari {

inline constexpr const char* altNamesKey = "CFBundleAlternateNames";

// Rewrites the launcher's search names when they changed, then re-seals and re-registers it.
// True only when the Info.plist was written.
bool applyKeywords(const QStringList& keywords, const QString& bundlePath);

// applyKeywords for every link whose launcher exists, in order; silent.
void syncAllKeywords(const QList<WebLink>& links);

} // namespace vintari
