#include "ui/library_watch.h"

#include <QFileInfo>

namespace vintari {

LibraryWatch::LibraryWatch(Paths paths, QObject* parent) : QObject(parent), paths_(std::move(paths)) {}

void LibraryWatch::start()
{
    // The file is replaced by a rename on every save, so the folder is watched too.
    watcher_.addPath(paths_.supportDir);
    if (QFileInfo::exists(paths_.dataFile))
        watcher_.addPath(paths_.dataFile);
    settleTimer_.setSingleShot(true);
    settleTimer_.setInterval(50);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settleTimer_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settleTimer_, qOverload<>(&QTimer::start));
    connect(&settleTimer_, &QTimer::timeout, this, &LibraryWatch::settle);
}

void LibraryWatch::settle()
{
    // A file made (or replaced) since is watched from now on.
    if (!watcher_.files().contains(paths_.dataFile) && QFileInfo::exists(paths_.dataFile))
        watcher_.addPath(paths_.dataFile);
    emit changed();
}

} // namespace vintari
