/*
 * Writes and reads back a one-line script; the reader accepts just the form that the writer
 * produces, so an address survives the round trip unchanged.
 */
#include "launcher/applet_script.h"

namespace vintari {

static const QString prefix = QStringLiteral("open location \"");

QString openLocationScript(const QString& address)
{
    QString escaped = address;
    escaped.replace('\\', QLatin1String("\\\\"));
    escaped.replace('"', QLatin1String("\\\""));
    return prefix + escaped + '"';
}

std::optional<QString> parseOpenLocationScript(const QString& script)
{
    if (!script.startsWith(prefix))
        return std::nullopt;
    QString address;
    for (qsizetype i = prefix.size(); i < script.size(); ++i) {
        const QChar c = script[i];
        // An unescaped quote has to be the last character; even a trailing line break makes the
        // script unrecognised.
        if (c == '"')
            return i == script.size() - 1 ? std::optional<QString>(address) : std::nullopt;
        if (c == '\\') {
            // Only the two escapes the writer makes are accepted, so "\n" is refused rather than
            // guessed at.
            if (i + 1 >= script.size() || (script[i + 1] != '\\' && script[i + 1] != '"'))
                return std::nullopt;
            address += script[++i];
        } else {
            address += c;
        }
    }
    return std::nullopt; // no closing quote
}

} // namespace vintari
