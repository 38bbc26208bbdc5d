/*
 * Reduces the preferred languages to one supported code by matching the start of the first, so
 * "ja-JP" gives "ja".
 */
#include "language/ui_language.h"

#include <QLocale>

namespace vintari {

QString updateLanguage(const QStringList& preferredLanguages)
{
    // An empty list gives an empty string, which matches no code and ends in the fallback.
    const QString first = preferredLanguages.isEmpty() ? QString() : preferredLanguages.first().toLower();
    for (const char* lang : {"zh", "en", "ja"})
        if (first.startsWith(QLatin1String(lang)))
            return QLatin1String(lang);
    return QStringLiteral("zh");
}

const QString& uiLang()
{
    static const QString lang = updateLanguage(QLocale::system().uiLanguages());
    return lang;
}

} // namespace vintari
