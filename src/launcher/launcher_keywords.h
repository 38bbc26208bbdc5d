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
// What a keyword pass did: the links it could not update, and every link's search names in the
// order given.
struct KeywordPass {
    QList<KeywordFailure> failures;
    QList<QStringList> keywords;
};
enum class KeywordScope { SomeLinks, WholeLibrary };
// applyKeywords for every link whose launcher exists, in order. A launcher a pass found right
// and that has not changed since, of a link whose name and keywords have not changed, costs a
// stat: what it found is kept in <support>/synced-launchers.
KeywordPass syncAllKeywords(const Context& context, const QList<WebLink>& links, KeywordScope scope = KeywordScope::SomeLinks);

} // namespace vintari
