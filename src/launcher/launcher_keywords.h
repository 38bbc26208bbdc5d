#pragma once

#include "library/web_link.h"

#include <QList>
#include <QStringList>

namespace vintari {

inline constexpr const char* altNamesKey = "CFBundleAlternateNames";
// Further words only the desktop entry carries (later words of the name, other spellings).
inline constexpr const char* desktopExtrasKey = "XVintariDesktopKeywords";

// What a keyword pass did to one launcher: whether its Info.plist was rewritten, and why it
// failed when it did (unreadable Info.plist, a write or a tool that failed).
struct KeywordUpdate {
    bool changed = false;
    QString error;
};

// Rewrites the launcher's search names (and the desktop-only extras) when they changed, then
// re-seals and re-registers it.
KeywordUpdate applyKeywords(const QStringList& keywords, const QString& bundlePath,
                            const QStringList& desktopExtras = {});

// applyKeywords for every link whose launcher exists, in order. Gives one line per launcher
// that could not be updated ("name: reason").
QStringList syncAllKeywords(const QList<WebLink>& links);

} // namespace vintari
