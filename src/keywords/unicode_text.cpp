/*
 * Text helpers that trim by code point, cut and split by grapheme, and compare by lowercase and
 * composed form, so that surrogate pairs and combining marks stay with their characters.
 */
#include "keywords/unicode_text.h"

#include <QChar>
#include <QSet>
#include <QTextBoundaryFinder>

#include <unicode/unistr.h>
#include <unicode/locid.h>

namespace vintari {

bool isSpaceOrTab(char32_t c)
{
    // The category takes in the no-break and ideographic spaces; line breaks are control or
    // separator characters of other kinds and do not count.
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

QString trimSpacesAndTabs(const QString& text)
{
    const auto codePoints = text.toUcs4();
    qsizetype begin = 0;
    qsizetype end = codePoints.size();
    while (begin < end && isSpaceOrTab(codePoints[begin]))
        ++begin;
    while (end > begin && isSpaceOrTab(codePoints[end - 1]))
        --end;
    if (begin == 0 && end == codePoints.size())
        return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()) + begin, end - begin);
}

// The root locale keeps the result independent of the user's language, such as Turkish rules for
// "I". The length may change: "İ" becomes "i" and a combining dot.
QString fullLowercase(const QString& text)
{
    icu::UnicodeString s(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    s.toLower(icu::Locale::getRoot());
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

QString canonical(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

QStringList graphemes(const QString& text)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype pos = finder.position();
        out << text.mid(start, pos - start);
        start = pos;
    }
    return out;
}

// Cuts only between graphemes: "漢字" takes 6 bytes, so a limit of 4 leaves "漢". When even the first
// grapheme is too long, the result is empty.
QString cutToUtf8Bytes(const QString& text, qsizetype maxBytes)
{
    if (text.toUtf8().size() <= maxBytes)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype pos = finder.position();
        if (QStringView(text).left(pos).toUtf8().size() > maxBytes)
            break;
        fits = pos;
    }
    return text.left(fits);
}

QStringList dedupeIgnoringCase(const QStringList& entries)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString& entry : entries) {
        // Composing after lowercasing makes both encodings of "É" share a key. The first spelling
        // met is the one kept.
        const QString key = canonical(fullLowercase(entry));
        if (seen.contains(key))
            continue;
        seen.insert(key);
        result << entry;
    }
    return result;
}

} // namespace vintari
