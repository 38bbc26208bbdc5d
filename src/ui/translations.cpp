/*
 * Installs translators for the process language at most once, after the application object exists:
 * the program's own from the resource folder :/i18n, then Qt's from Qt's translations folder. For
 * "ja" that means vintari_ja and qtbase_ja; for "zh" the first step is skipped and only the script
 * of Qt's file is chosen. Translators that load belong to the application object.
 */
#include "ui/translations.h"
#include "language/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vintari {
namespace {

// Qt ships Chinese in two scripts; the first preferred language tells which one the user reads.
QString qtChineseName()
{
    const QStringList preferred = QLocale::system().uiLanguages();
    const QLocale first(preferred.value(0));
    // The territory counts only when the locale names no script: zh-Hans-HK has the Simplified
    // script, so it gives qtbase_zh_CN despite Hong Kong.
    const bool traditional = first.script() == QLocale::TraditionalChineseScript
                             || (first.script() == QLocale::AnyScript
                                 && (first.territory() == QLocale::Taiwan || first.territory() == QLocale::HongKong
                                     || first.territory() == QLocale::Macao));
    return traditional ? QStringLiteral("qtbase_zh_TW") : QStringLiteral("qtbase_zh_CN");
}

void load(const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(name, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // a missing translation leaves the written texts
}

} // namespace

void installTranslations()
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    // Set only after the application check, so a call made too early does not use up the single
    // run.
    installed = true;
    const QString lang = uiLang();
    if (lang != QLatin1String("zh"))
        load(QStringLiteral("vintari_") + lang, QStringLiteral(":/i18n"));
    load(lang == QLatin1String("zh") ? qtChineseName() : QStringLiteral("qtbase_") + lang,
         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace vintari
