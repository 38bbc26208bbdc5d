#pragma once

#include "library/web_link.h"

#include <QStringList>

namespace vintari {

// A free-form keyword line as an ordered list: split at , ， ; ； 、 space tab line feed,
// trimmed, no empties, de-duplicated ignoring case with the first form kept.
QStringList parseKeywords(const QString& line);

// The link's extra search names: its keywords, then the pinyin forms of its name.
QStringList searchKeywords(const WebLink& link);

// Words only the desktop entry carries, after the search names: later words of a Chinese name
// with their pinyin, and other spellings people may have learned. None of searchKeywords.
QStringList desktopSearchExtras(const WebLink& link);

} // namespace vintari
