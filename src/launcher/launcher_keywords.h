#pragma once

#include "context/context.h"

#include "failure/failure.h"
#include "library/web_link.h"

#include <QList>
#include <QStringList>

namespace vintari {

inline constexpr const char* altNamesKey = "CFBundleAlternateNames";
// Further words only the desktop entry carries (later words of the name, other spellings).
inline constexpr const char* desktopExtrasKey = "XVintariDesktopKeywords";

// Rewrites the launcher's search names (and the desktop-only extras) when they changed, then
// re-seals and re-registers it. Whether its Info.plist was rewritten, or why it failed
// (unreadable Info.plist, a write or a tool that failed).
Result<bool> applyKeywords(const Context& context, const QStringList& keywords, const QString& bundlePath,
                           const QStringList& desktopExtras = {});

// A launcher a keyword pass could not update.
struct KeywordFailure {
    QString name;
    Failure failure;
};
// applyKeywords for every link whose launcher exists, in order.
QList<KeywordFailure> syncAllKeywords(const Context& context, const QList<WebLink>& links);

} // namespace vintari
