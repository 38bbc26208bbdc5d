#pragma once

#include "library/paths.h"
#include "library/web_link.h"

#include "failure/failure.h"
#include "platform/file_stamp.h"

#include <QList>
#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vintari {

// A damaged library met on the way: where it was kept aside, and the backup whose links took
// its place (empty when there was none and the library starts empty).
struct LibraryRecovery {
    QString keptAside;
    QString restoredFrom;
    // The day's backup could not be written (the save itself stands); shown as a warning.
    std::vector<Failure> backupFailures;
    bool happened() const { return !keptAside.isEmpty(); }
};

// What a locked change of the library did: the library as it is on disk afterwards.
struct LibraryChange {
    QList<WebLink> links;
    LibraryRecovery recovery;
};

// Which version of links.json a reading saw; none (inode -1) when there is no file.
using LibraryStamp = FileStamp;
LibraryStamp libraryStamp(const Paths& paths);

// The library as read at one moment, with the stamp of the file it came from.
struct LibrarySnapshot {
    QList<WebLink> links;
    LibraryStamp stamp;
};
// A failure when the file exists but cannot be read or decoded.
Result<LibrarySnapshot> readLibrarySnapshot(const Paths& paths);

// The one way to change the library: holds the lock file beside links.json, re-reads the file,
// applies `change` to what is on disk now and writes the result. `change` fails to leave the
// file as it is. Any number of processes and threads may call this at once; nobody's change is
// lost. Keep `change` short: the lock is held. `known`, a snapshot read earlier, is used instead
// of reading the file again when the file is still the one it was read from. A file that does
// not decode is kept aside and the newest good backup takes its place.
using LibraryEdit = std::function<Result<>(QList<WebLink>&)>;
Result<LibraryChange> changeLibrary(const Paths& paths, const LibraryEdit& change, const LibrarySnapshot* known = nullptr);
// The library as it is. Writers replace the file whole, so a good file is read without the
// lock; a damaged one is read again under it and recovered on the way.
Result<LibraryChange> readLibraryRecovering(const Paths& paths);
// Replaces the whole library.
Result<LibraryChange> saveLinks(const Paths& paths, const QList<WebLink>& links);

// The lock file that guards links.json, and how long a writer waits for it (a dead holder is
// detected at once by its process id, so this only bounds a hung one).
QString libraryLockPath(const Paths& paths);
inline constexpr int libraryLockWaitMs = 30 * 1000;

// Holds the library lock for as long as it lives. A Busy failure only when a live program
// holds it; a lock file that cannot be written is a System failure with the real reason.
struct LibraryLock {
    explicit LibraryLock(const QString& path) : lock(path) {}
    QLockFile lock;
};
Result<std::unique_ptr<LibraryLock>> lockLibrary(const Paths& paths);

// Whether the library can be changed now: its lock taken (so its folder takes new files) and
// let go again. Commands that touch launchers, desktop entries or icons ask first, so that a
// library that cannot be saved leaves them as they were.
Result<> checkLibraryWritable(const Paths& paths);

} // namespace vintari
