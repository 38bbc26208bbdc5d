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
// The same, telling apart an undecodable or unreadable file (nothing) from a missing one (empty).
std::optional<QList<WebLink>> readLinks();

// What a save did: an empty error on success; `keptAside` names the copy of an undecodable
// library that the save moved out of its way, so the caller can tell the user.
struct SaveOutcome {
    QString error;
    QString keptAside;
    bool ok() const { return error.isEmpty(); }
};

// Replaces the library file atomically. A file that exists but does not decode is first kept
// aside as "links.json.unreadable-<local time>" so no save destroys it. Every write, flush and
// commit is checked: on failure the previous file stays as it was.
SaveOutcome saveLinks(const QList<WebLink>& links);

// Moves an undecodable library out of the way; the new name, or empty when the file decodes
// or is absent.
QString keepUnreadableFileAside(const QString& path);
// Writes the library bytes atomically; empty on success, else the reason.
QString writeLibraryFile(const QByteArray& bytes);

} // namespace vintari
