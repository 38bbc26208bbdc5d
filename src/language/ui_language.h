#pragma once

#include <QString>
#include <QStringList>

namespace vintari {

// "zh", "en" or "ja" from the first preferred language alone; "zh" otherwise.
QString updateLanguage(const QStringList& preferredLanguages);
// The process's language for every window and command text (its translations are chosen by
// it), fixed at first use.
const QString& uiLang();

} // namespace vintari
