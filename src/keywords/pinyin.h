#pragma once

#include <QStringList>

namespace vintari {

// Latin search forms of a name: [initials, full], [full] when equal, or [] when no
// character had a Latin transliteration. ASCII letters and digits pass through.
QStringList pinyinKeywords(const QString& name);

// Further forms of a name for desktop search (later words, per-character and "v" spellings).
QStringList pinyinExtras(const QString& name);

// Loads the transliteration rules (Han included) so a later first call does not stall.
void warmUpPinyin();

} // namespace vintari
