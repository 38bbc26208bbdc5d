#pragma once

#include <QString>

namespace vintari {

// Holds the lock of one launcher file name while it lives, across threads and processes
// (flock on a file in the support folder), so two builds of the same launcher never run at
// once. The kernel drops the lock when its holder dies.
class LauncherNameLock {
public:
    explicit LauncherNameLock(const QString& appName);
    ~LauncherNameLock();
    LauncherNameLock(const LauncherNameLock&) = delete;
    LauncherNameLock& operator=(const LauncherNameLock&) = delete;

    // Empty when the lock is held, else why it could not be taken.
    const QString& error() const { return error_; }

private:
    int fd_ = -1;
    QString error_;
};

} // namespace vintari
