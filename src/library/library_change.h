#pragma once

#include "library/web_link.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vintari {

// What a locked change of the library did. `links` is the library as it is on disk afterwards
// (or as it was read, when the change refused or the write failed).
struct LibraryChange {
    QList<WebLink> links;
    QString error;     // empty on success
    QString keptAside; // an undecodable library moved out of the way, if any
    bool ok() const { return error.isEmpty(); }
};

// Which version of links.json a reading saw: every write replaces the file, so another write
// meanwhile gives another stamp.
struct LibraryStamp {
    qint64 inode = -1, size = -1, modifiedNs = -1, changedNs = -1;
    bool operator==(const LibraryStamp&) const = default;
};
LibraryStamp libraryStamp();

// The library as read at one moment, with the stamp of the file it came from.
struct LibrarySnapshot {
    QList<WebLink> links;
    LibraryStamp stamp;
};
// Nothing when the file exists but cannot be read or decoded.
std::optional<LibrarySnapshot> readLibrarySnapshot();

// The one way to change the library: holds the lock file beside links.json, re-reads the file,
// applies `change` to what is on disk now and writes the result. `change` returns an empty
// text to write, or a reason to leave the file as it is. Any number of processes and threads
// may call this at once; nobody's change is lost. Keep `change` short: the lock is held.
// `known`, a snapshot read earlier, is used instead of reading the file again when the file is
// still the one it was read from.
LibraryChange changeLibrary(const std::function<QString(QList<WebLink>&)>& change,
                            const LibrarySnapshot* known = nullptr);

// The lock file that guards links.json, how long a writer waits for it (a dead holder is
// detected at once by its process id, so this only bounds a hung one), and what a writer that
// gave up says.
QString libraryLockPath();
inline constexpr int libraryLockWaitMs = 30 * 1000;
QString libraryInUse();

} // namespace vintari
