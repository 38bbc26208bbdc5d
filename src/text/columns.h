#pragma once

#include <QString>
#include <QStringList>

namespace vintari {

// The columns a text takes in a terminal: two for East Asian wide and fullwidth characters,
// none for combining marks and zero-width characters, one for the rest.
int displayColumns(const QString& text);

// `text` broken into lines of at most `width` columns (a word longer than that stands alone):
// at spaces, which the break takes, and between two characters of which one is wide, never
// before closing punctuation (，。、；：）」 and the like).
QStringList wrapToColumns(const QString& text, int width);

} // namespace vintari
