#pragma once

#include "library/web_link.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace vintari {

// Decodes a library document: all or nothing.
std::optional<QList<WebLink>> decodeLinks(const QByteArray& bytes);
// Pretty UTF-8 JSON, "/" unescaped, absent optionals left out.
QByteArray encodeLinks(const QList<WebLink>& links);

// The whole library file; an unreadable or undecodable file reads as an empty library.
QList<WebLink> loadLinks();

// Replaces the library file atomically; never reports failure. A file that exists but does
// not decode is first kept aside as "links.json.unreadable-<local time>" so no save destroys it.
void saveLinks(const QList<WebLink>& links);

} // namespace vintari
