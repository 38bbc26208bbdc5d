/*
 * Reduces a link's texts and the typed query to the same lower-case form without spaces, so that
 * matching is a plain substring test.
 */
#include "ui/link_search.h"

#include "keywords/keyword_list.h"
#include "text/unicode_text.h"

namespace vintari {
namespace {

// Texts and query must both pass through here: "Git Hub" and "github" then meet as "github".
QString folded(const QString& text)
{
    QString out = fullLowercase(text);
    out.removeIf([](QChar c) { return c.isSpace(); });
    return out;
}

} // namespace

QStringList searchableTexts(const WebLink& link)
{
    QStringList texts{link.name, link.url};
    const qsizetype scheme = link.url.indexOf(QLatin1String("://"));
    if (scheme > 0)
        texts << link.url.mid(scheme + 3);
    texts += searchKeywords(link);
    texts += desktopSearchExtras(link);
    for (QString& text : texts)
        text = folded(text);
    // Folding can make two texts equal, so duplicates are removed only after it.
    texts.removeDuplicates();
    return texts;
}

QString foldedQuery(const QString& query) { return folded(query); }

bool matchesQuery(const QStringList& texts, const QString& folded)
{
    if (folded.isEmpty())
        return true;
    for (const QString& text : texts)
        if (text.contains(folded))
            return true;
    return false;
}

} // namespace vintari
