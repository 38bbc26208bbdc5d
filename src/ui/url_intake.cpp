/*
 * Extracts web addresses from pasted or dropped data in two stages. First candidates picks one
 * source format, preferring the one that carries titles, then URLs, then words of plain text;
 * formats are never mixed. Then arrivedLinks normalises each candidate and drops unusable, non-web
 * and repeated ones.
 */
#include "ui/url_intake.h"

#include "library/address.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QUrl>

namespace vintari {
namespace {

// text/x-moz-url is UTF-16: address and title on alternate lines.
QList<ArrivedLink> mozillaLinks(const QByteArray& bytes)
{
    QStringDecoder utf16(QStringConverter::Utf16);
    const QStringList lines = QString(utf16.decode(bytes)).split(QRegularExpression(QStringLiteral("\r?\n")));
    QList<ArrivedLink> links;
    // Steps over address and title pairs. With an odd number of lines, value() gives an empty
    // title for the last address instead of reading past the end.
    for (qsizetype i = 0; i < lines.size(); i += 2)
        links << ArrivedLink{lines[i].trimmed(), lines.value(i + 1).trimmed()};
    return links;
}

bool looksLikeAddress(const QString& word)
{
    // A bare host needs a dot and no spaces; anything with a scheme is judged by the address rule.
    return word.contains(QLatin1String("://")) || (word.contains('.') && !word.startsWith('.') && !word.endsWith('.'));
}

QList<ArrivedLink> candidates(const QMimeData& data)
{
    if (data.hasFormat(QStringLiteral("text/x-moz-url")))
        return mozillaLinks(data.data(QStringLiteral("text/x-moz-url")));
    QList<ArrivedLink> links;
    if (data.hasUrls()) {
        for (const QUrl& url : data.urls())
            links << ArrivedLink{url.toString(), {}};
        return links;
    }
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (const QString& word : data.text().split(space, Qt::SkipEmptyParts))
        if (looksLikeAddress(word))
            links << ArrivedLink{word, {}};
    return links;
}

} // namespace

QList<ArrivedLink> arrivedLinks(const QMimeData& data)
{
    QList<ArrivedLink> links;
    QSet<QString> seen;
    for (const ArrivedLink& candidate : candidates(data)) {
        const Address address = normalizedAddress(candidate.url);
        // Duplicates are compared in normalised form, so two spellings with the same normal form
        // count once, and the first one's title is kept.
        if (!address.usable() || !address.web || seen.contains(address.text))
            continue;
        seen.insert(address.text);
        links << ArrivedLink{address.text, candidate.title};
    }
    return links;
}

} // namespace vintari
