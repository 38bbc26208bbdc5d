#pragma once

#include "failure/failure.h"
#include "library/paths.h"

#include <QString>

#include <optional>

namespace vintari {

// Holds the lock of one launcher file name while it lives, across threads and processes
// (flock on a file in the support folder), so two builds of the same launcher never run at
// once. The kernel drops the lock when its holder dies.
class LauncherNameLock {
public:
    LauncherNameLock(const Paths& paths, const QString& appName);
    ~LauncherNameLock();
    LauncherNameLock(const LauncherNameLock&) = delete;
    LauncherNameLock& operator=(const LauncherNameLock&) = delete;

    // Nothing when the lock is held, else why it could not be taken.
    const std::optional<Failure>& failure() const { return failure_; }

private:
    int fd_ = -1;
    std::optional<Failure> failure_;
};

} // namespace vintari
