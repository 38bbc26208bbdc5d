/*
 * Turns a page's bytes into text and supplies white space helpers for markup. decodePageText tries
 * its sources in a fixed order and returns at the first that yields a decoder; both charset
 * finders pass their label through browserLabel on the way. UTF-8, with GB18030 behind it, remains
 * when no label is usable.
 */
#include "web/page_text.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace vintari {
namespace {

// Browsers look for <meta charset> in the first 1024 bytes; pages that open with long
// comments put it later, and a few more kilobytes cost nothing.
constexpr qsizetype prescanBytes = 8192;

// Narrower than QChar::isSpace: a no-break or ideographic space counts as content here.
bool isAsciiSpace(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

QByteArray browserLabel(QByteArray label)
{
    label = label.trimmed().toLower();
    if (label == "gb2312" || label == "gbk" || label == "x-gbk" || label == "gb_2312-80" || label == "chinese"
        || label == "csgb2312" || label == "iso-ir-58")
        return "GB18030";
    // Bytes 0x80 to 0x9F are control characters in ISO-8859-1 but mostly printable in
    // windows-1252, where 0x93 is a curly quote.
    if (label == "iso-8859-1" || label == "latin1" || label == "ascii" || label == "us-ascii" || label == "l1")
        return "windows-1252";
    if (label == "shift-jis" || label == "sjis" || label == "x-sjis" || label == "ms_kanji")
        return "Shift_JIS";
    if (label == "big5-hkscs" || label == "x-x-big5")
        return "Big5";
    return label;
}

std::optional<QByteArray> charsetIn(const QByteArray& text, const QRegularExpression& pattern)
{
    // Latin-1 maps each byte to one character and cannot fail, so ASCII markup can be searched
    // before the encoding is known.
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(text));
    if (!match.hasMatch())
        return std::nullopt;
    return browserLabel(match.captured(1).toLatin1());
}

std::optional<QByteArray> headerCharset(const QByteArray& contentType)
{
    static const QRegularExpression pattern(QStringLiteral(";\\s*charset\\s*=\\s*[\"']?([A-Za-z0-9_.:+-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return charsetIn(contentType, pattern);
}

std::optional<QByteArray> metaCharset(const QByteArray& bytes)
{
    // [^>] keeps the match inside one tag. The http-equiv form is found too, since "text/html;
    // charset=gbk" has charset= after a word boundary.
    static const QRegularExpression pattern(QStringLiteral("<meta\\b[^>]*?\\bcharset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:+-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return charsetIn(bytes.left(prescanBytes), pattern);
}

std::optional<QString> decodedAs(const QByteArray& label, const QByteArray& bytes)
{
    // An unknown label gives nothing, so the caller can move on; malformed bytes under a known
    // label are not reported.
    QStringDecoder decoder(label.constData());
    if (!decoder.isValid())
        return std::nullopt;
    return QString(decoder.decode(bytes));
}

} // namespace

QString decodePageText(const QByteArray& bytes, const QByteArray& contentType)
{
    // A byte order mark outranks both labels.
    if (const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes))
        return QStringDecoder(*bom).decode(bytes);
    for (const std::optional<QByteArray>& label : {headerCharset(contentType), metaCharset(bytes)}) {
        if (!label)
            continue;
        // A page that says UTF-16 in its markup was read as ASCII to find that out: it is not.
        if (label->startsWith("utf-16"))
            break;
        if (std::optional<QString> text = decodedAs(*label, bytes))
            return *text;
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    // Decoding happens as the result becomes a QString, so hasError must be asked afterwards.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Without a GB18030 decoder, the UTF-8 reading is returned with its replacement characters.
    return decodedAs("GB18030", bytes).value_or(text);
}

QString trimAsciiSpaces(const QString& text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && isAsciiSpace(text[start]))
        ++start;
    while (end > start && isAsciiSpace(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

QStringList splitAsciiSpaces(const QString& text)
{
    static const QRegularExpression spaces(QStringLiteral("[ \\t\\n\\f\\r]+"));
    return text.split(spaces, Qt::SkipEmptyParts);
}

QString collapseSpaces(const QString& text) { return text.simplified(); }

} // namespace vintari
