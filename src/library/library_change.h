#pragma once

#include "library/web_link.h"

#include <QList>
#include <QString>

#include <functional>

namespace vintari {

// What a locked change of the library did. `links` is the library as it is on disk afterwards
// (or as it was read, when the change refused or the write failed).
struct LibraryChange {
    QList<WebLink> links;
    QString error;     // empty on success
    QString keptAside; // an undecodable library moved out of the way, if any
    bool ok() const { return error.isEmpty(); }
};

// The one way to change the library: holds the lock file beside links.json, re-reads the file,
// applies `change` to what is on disk now and writes the result. `change` returns an empty
// text to write, or a reason to leave the file as it is. Any number of processes and threads
// may call this at once; nobody's change is lost. Keep `change` short: the lock is held.
LibraryChange changeLibrary(const std::function<QString(QList<WebLink>&)>& change);

// The lock file that guards links.json.
QString libraryLockPath();

} // namespace vintari
