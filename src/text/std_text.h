/*
 * Copies text and bytes between Qt's types and standard strings, with explicit lengths where raw
 * data is read, so embedded zero bytes do not end a text early.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace vintari {

// Between Qt's texts and the platform layer's UTF-8 strings.
inline std::string utf8(const QString& text) { return text.toStdString(); }
inline QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
// Borrows the array's storage instead of copying it: the view must not be used after `bytes` is
// changed or destroyed.
inline std::string_view bytesView(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }
inline QByteArray toBytes(std::string_view bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }

inline std::vector<std::string> utf8List(const QStringList& texts)
{
    std::vector<std::string> out;
    out.reserve(std::size_t(texts.size()));
    for (const QString& text : texts)
        out.push_back(utf8(text));
    return out;
}

inline QStringList textList(const std::vector<std::string>& texts)
{
    QStringList out;
    out.reserve(qsizetype(texts.size()));
    for (const std::string& text : texts)
        out << fromUtf8(text);
    return out;
}

} // namespace vintari
