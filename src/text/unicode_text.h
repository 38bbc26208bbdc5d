#pragma once

#include <QString>
#include <QStringList>

namespace vintari {

// Unicode space separators (Zs) and the tab; line breaks are not whitespace here.
bool isSpaceOrTab(char32_t c);
QString trimSpacesAndTabs(const QString& text);

// A link name as it may be shown and written into files: tabs and line breaks become spaces,
// other control characters and the bidirectional embeddings, overrides and isolates (which
// make "gnp.exe" show as "exe.png") are removed.
QString cleanName(const QString& text);
// The text as a field of a terminal line: tabs, line breaks, other control characters (C0, DEL,
// C1) and the bidirectional controls written as \t, \n, \r or \u{XXXX}, so no field can break
// its line, move the cursor, ring the bell or turn the text around.
QString printable(const QString& text);
// Whether anything in the text would be seen: not only spaces and invisible format characters.
bool hasVisibleCharacter(const QString& text);

// Full, locale-independent Unicode lowercasing.
QString fullLowercase(const QString& text);

// Canonical composition, so canonically equivalent texts compare equal.
QString canonical(const QString& text);

// The text split into user-perceived characters (extended grapheme clusters).
QStringList graphemes(const QString& text);

// The longest run of whole user-perceived characters from the start of `text` whose UTF-8
// form fits in `maxBytes`.
QString cutToUtf8Bytes(const QString& text, qsizetype maxBytes);

// Keeps the first form of every entry whose lowercased form was not seen before.
QStringList dedupeIgnoringCase(const QStringList& entries);

} // namespace vintari
