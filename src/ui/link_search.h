#pragma once

#include "library/web_link.h"

#include <QString>
#include <QStringList>

namespace vintari {

// What a search finds a link by: its name, its address (with and without the scheme), its
// keywords and every pinyin form its launcher carries (initials, full, later words), folded
// for matching.
QStringList searchableTexts(const WebLink& link);

// A query as matched: lower-cased, without spaces.
QString foldedQuery(const QString& query);

// Whether the folded query is part of one of the texts; an empty query matches everything.
bool matchesQuery(const QStringList& texts, const QString& folded);

} // namespace vintari
