/*
 * Cleans, compares and cuts Unicode text for names, lists and terminal output. The character tests
 * work on whole code points, while cutting and splitting follow grapheme boundaries so that a base
 * letter keeps its marks. The functions hold no state and return new strings; ICU does the
 * lowercasing and Qt the rest.
 */
#include "text/unicode_text.h"

#include <QChar>
#include <QSet>
#include <QTextBoundaryFinder>

#include <unicode/unistr.h>
#include <unicode/locid.h>

#include <algorithm>

namespace vintari {

bool isSpaceOrTab(char32_t c)
{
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

QString fullLowercase(const QString& text)
{
    // ICU gets the UTF-16 units directly. The root locale keeps "I" lowercasing to "i" whatever
    // the user's language is, and the result is built from ICU's own length because lowercasing
    // can lengthen a text: "İ" becomes "i" plus a combining dot.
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
    // Each boundary closes the cluster that began at the previous one; empty text has no next
    // boundary and gives an empty list.
    while (finder.toNextBoundary() != -1) {
        const qsizetype pos = finder.position();
        out << text.mid(start, pos - start);
        start = pos;
    }
    return out;
}

QString cutToUtf8Bytes(const QString& text, qsizetype maxBytes)
{
    if (text.toUtf8().size() <= maxBytes)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype pos = finder.position();
        // The limit is in UTF-8 bytes but positions are in UTF-16 units, so each prefix is encoded
        // to be measured. For "你好" and 4 bytes, the first boundary takes 3 and fits, the second
        // takes 6 and stops the loop, leaving "你". If even the first cluster is too long, the
        // result is empty.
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
        // Composition comes after lowercasing, so "É" as one code point and as "E" plus an accent
        // get the same key. The key is used for comparing only; the entry keeps its own spelling.
        const QString key = canonical(fullLowercase(entry));
        if (seen.contains(key))
            continue;
        seen.insert(key);
        result << entry;
    }
    return result;
}

namespace {

// Besides the embeddings, overrides and isolates this covers the single direction marks U+200E,
// U+200F and U+061C. cleanName drops these characters, printable escapes them.
bool isBidiControl(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

bool isLineOrTab(char32_t c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

} // namespace

QString cleanName(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        // This test must come before the control test: tabs and line feeds are control characters
        // too and would vanish, joining "a\tb" into "ab" instead of "a b".
        if (isLineOrTab(c))
            clean += QLatin1Char(' ');
        else if (!isBidiControl(c) && QChar::category(c) != QChar::Other_Control)
            clean += QString::fromUcs4(&c, 1);
    }
    return clean;
}

QString printable(const QString& text)
{
    const auto unsafe = [](char32_t c) {
        return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || isBidiControl(c);
    };
    // Checking single UTF-16 units is enough here: the escaped characters all fit in one unit, and
    // no surrogate half falls in their ranges.
    if (std::none_of(text.begin(), text.end(), [&](QChar c) { return unsafe(c.unicode()); }))
        return text;
    QString shown;
    shown.reserve(text.size() + 8);
    for (const char32_t c : text.toUcs4()) {
        if (!unsafe(c))
            shown += QString::fromUcs4(&c, 1);
        else if (c == '\t')
            shown += QLatin1String("\\t");
        else if (c == '\n')
            shown += QLatin1String("\\n");
        else if (c == '\r')
            shown += QLatin1String("\\r");
        else
            shown += QLatin1String("\\u{") + QString::number(uint(c), 16).toUpper().rightJustified(4, '0') + '}';
    }
    return shown;
}

bool hasVisibleCharacter(const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (!isSpaceOrTab(c) && !isLineOrTab(c) && category != QChar::Other_Control && category != QChar::Other_Format
            && category != QChar::Separator_Line && category != QChar::Separator_Paragraph)
            return true;
    }
    return false;
}

} // namespace vintari
