#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vintari {

// A page's bytes as text: by the Content-Type's charset, else a byte order mark or a
// <meta charset> (or http-equiv) near the top, else UTF-8, and GB18030 when the bytes are not
// UTF-8 (the legacy encoding of the Chinese pages that declare none). Labels are read as
// browsers read them: "gb2312" and "gbk" are GB18030, "iso-8859-1" and "ascii" windows-1252.
QString decodePageText(const QByteArray& bytes, const QByteArray& contentType = {});

// HTML's white space (space, tab, line feed, form feed, carriage return).
QString trimAsciiSpaces(const QString& text);
QStringList splitAsciiSpaces(const QString& text);
// Runs of any white space as one space, trimmed.
QString collapseSpaces(const QString& text);

} // namespace vintari
