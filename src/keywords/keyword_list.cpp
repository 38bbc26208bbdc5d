/*
 * Builds the word lists a link can be found by, from the keywords typed for it and the pinyin of
 * its name. Typed words go first, so they win over a generated form differing just in case.
 */
#include "keywords/keyword_list.h"

#include "keywords/pinyin.h"
#include "text/unicode_text.h"

namespace vintari {
namespace {

bool isSeparator(QChar c)
{
    switch (c.unicode()) {
    case u',': case u'\uFF0C': case u';': case u'\uFF1B': case u'\u3001':
    case u' ': case u'\t': case u'\n':
        return true;
    default:
        return false;
    }
}

} // namespace

QStringList parseKeywords(const QString& line)
{
    QStringList pieces;
    qsizetype start = 0;
    // Runs one step past the end so that the end closes the last piece: "a, b" gives "a", an empty
    // piece dropped below, and "b".
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && !isSeparator(line[i]))
            continue;
        const QString piece = trimSpacesAndTabs(line.mid(start, i - start));
        if (!piece.isEmpty())
            pieces << piece;
        start = i + 1;
    }
    return dedupeIgnoringCase(pieces);
}

QStringList searchKeywords(const WebLink& link)
{
    QStringList all = link.keywords.value_or(QStringList());
    all += pinyinKeywords(link.name);
    return dedupeIgnoringCase(all);
}

QStringList desktopSearchExtras(const WebLink& link)
{
    const QStringList names = searchKeywords(link);
    QStringList extras;
    // pinyinExtras also returns the whole name's initials and full form, which searchKeywords
    // normally holds already.
    for (const QString& extra : pinyinExtras(link.name))
        if (!names.contains(extra, Qt::CaseInsensitive) && !extras.contains(extra, Qt::CaseInsensitive))
            extras << extra;
    return extras;
}

} // namespace vintari
