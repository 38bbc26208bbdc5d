/*
 * Turns UTF-8 results of the platform layer into Qt values for comparison in tests. A missing
 * value stays missing instead of becoming an empty text or list, so tests can tell the two apart.
 */
#pragma once

#include "text/std_text.h"
#include "platform/desktop_entry.h"
#include "platform/plist_dict.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace vintari::test {

// The platform layer's UTF-8 values as Qt texts, so tests compare them with the core's.
inline std::optional<PlistDict> plistOf(const QByteArray& bytes)
{
    // The view only borrows `bytes`, which stay alive throughout the parse.
    std::optional<PlistDict> parsed = PlistDict::parse(bytesView(bytes));
    return parsed ? std::optional(std::move(*parsed)) : std::nullopt;
}
inline std::optional<QString> textOf(const std::optional<std::string>& value)
{
    return value ? std::optional(fromUtf8(*value)) : std::nullopt;
}
inline std::optional<QStringList> textsOf(const std::optional<std::vector<std::string>>& value)
{
    return value ? std::optional(textList(*value)) : std::nullopt;
}
inline QString entryValue(const QString& text, const char* key)
{
    return fromUtf8(desktopEntryValue(utf8(text), key));
}

} // namespace vintari::test
