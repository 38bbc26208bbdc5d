#include "library/address.h"

#include <QRegularExpression>
#include <QUrl>

namespace vintari {
namespace {

Failure refused(Failure::Refusal why, const QString& scheme = {}) { return {Failure::Kind::Refused, why, scheme}; }
Failure malformed() { return refused(Failure::Malformed); }

// The scheme at the start of the text (RFC 3986: a letter, then letters, digits, "+", "-"
// and "."), lowercased; empty when there is none. "example.com:8080/x" is a host and a port.
QString schemeOf(const QString& text)
{
    static const QRegularExpression scheme(QStringLiteral(R"(^([A-Za-z][A-Za-z0-9+.\-]*):(.*)$)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression port(QStringLiteral(R"(^\d+(?:[/?#].*)?$)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = scheme.match(text);
    if (!m.hasMatch() || port.match(m.captured(2)).hasMatch())
        return {};
    return m.captured(1).toLower();
}

std::optional<Failure> refusalFor(const QString& scheme)
{
    if (scheme == QLatin1String("file"))
        return refused(Failure::LocalFile, scheme);
    if (scheme == QLatin1String("javascript") || scheme == QLatin1String("vbscript"))
        return refused(Failure::Script, scheme);
    if (scheme == QLatin1String("data"))
        return refused(Failure::InlineData, scheme);
    static const QStringList browserInternal = {"about", "blob", "filesystem", "view-source", "chrome", "resource"};
    if (browserInternal.contains(scheme))
        return refused(Failure::BrowserInternal, scheme);
    return std::nullopt;
}

bool isHexDigit(QChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// As browsers do: backslashes before the query are slashes, and characters a URL may not hold are encoded.
QString encodeForWeb(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool inQuery = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        inQuery = inQuery || c == '?' || c == '#';
        const bool lonePercent = c == '%' && !(i + 2 < text.size() && isHexDigit(text[i + 1]) && isHexDigit(text[i + 2]));
        if (c == '\\' && !inQuery)
            out += '/';
        else if (lonePercent || QStringLiteral(" \"<>\\^`{|}").contains(c))
            out += QString::fromLatin1(QUrl::toPercentEncoding(QString(c)));
        else
            out += c;
    }
    return out;
}

} // namespace

Address normalizedAddress(const QString& typed)
{
    QString text = typed.trimmed();
    // Tabs and line breaks inside a pasted address are dropped, as browsers drop them.
    text.remove(QRegularExpression(QStringLiteral("[\t\r\n]")));
    // No host starts with "-", and such text must never reach a program as its option.
    if (text.isEmpty() || text.startsWith('-'))
        return {{}, malformed()};

    QString scheme = schemeOf(text);
    if (scheme.isEmpty()) {
        text = (text.startsWith(QLatin1String("//")) ? QStringLiteral("https:") : QStringLiteral("https://")) + text;
        scheme = QStringLiteral("https");
    }
    if (std::optional<Failure> refusal = refusalFor(scheme))
        return {{}, std::move(refusal)};

    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        // mailto:, tel: and the like belong to other programs: kept as typed.
        if (!QUrl(text, QUrl::StrictMode).isValid() && !QUrl(text, QUrl::TolerantMode).isValid())
            return {{}, malformed()};
        return {text, std::nullopt, false};
    }
    const QString encoded = encodeForWeb(text);
    const QUrl url(encoded, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {{}, malformed()};
    return {encoded, std::nullopt, true};
}

} // namespace vintari
