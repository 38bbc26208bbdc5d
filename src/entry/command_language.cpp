/*
 * Loads the Qt translation for the interface language from the program's resources, unless that
 * language is the Chinese of the source texts.
 */
#include "entry/command_language.h"
#include "language/ui_language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace vintari {

bool commandNeedsTranslation() { return uiLang() != QLatin1String("zh"); }

void installCommandTranslation()
{
    if (!commandNeedsTranslation() || !QCoreApplication::instance())
        return;
    // The application is the translator's parent and deletes it, so a loaded one needs no other
    // owner.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("vintari_") + uiLang(), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // a missing translation leaves the written texts
}

} // namespace vintari
