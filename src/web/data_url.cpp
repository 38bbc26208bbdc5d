/*
 * Matches an inline image address against one pattern and turns its payload back into bytes.
 */
#include "web/data_url.h"

#include <QRegularExpression>
#include <QUrl>

namespace vintari {

std::optional<QByteArray> imageDataUrlBytes(const QString& address)
{
    // The parameter group is lazy so that a closing ;base64 lands in its own group:
    // ";charset=x;base64," splits into ";charset=x" and ";base64".
    static const QRegularExpression data(QStringLiteral(R"(^data:image/[A-Za-z0-9.+-]+((?:;[^,;]*)*?)(;base64)?,(.*)$)"),
                                         QRegularExpression::DotMatchesEverythingOption
                                             | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = data.match(address.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // Percent escapes are undone before base64, so %2B is a + again when the decoder reads it.
    const QByteArray payload = QByteArray::fromPercentEncoding(m.captured(3).toLatin1());
    if (m.captured(2).isEmpty())
        return payload;
    // White space inside base64 is allowed in data addresses and skipped.
    return QByteArray::fromBase64(payload.simplified().replace(' ', QByteArray()));
}

} // namespace vintari
