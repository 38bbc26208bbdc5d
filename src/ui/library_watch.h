#pragma once

#include "library/paths.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace vintari {

// Tells when another program changed the library file, once for a burst of changes.
class LibraryWatch : public QObject {
    Q_OBJECT
public:
    explicit LibraryWatch(Paths paths, QObject* parent = nullptr);
    // Watching begins here, once the library's folder is there.
    void start();

signals:
    void changed();

private:
    void settle();

    const Paths paths_;
    QFileSystemWatcher watcher_;
    QTimer settleTimer_;
};

} // namespace vintari
