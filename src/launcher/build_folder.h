#pragma once

#include "context/context.h"

#include "failure/failure.h"

#include <QString>
#include <QStringList>

namespace vintari {

// A folder to build one launcher in, inside the support folder (on the launchers' file system,
// so the finished bundle moves in by a rename, never a copy that a crash could cut short).
// The build holds a lock on it while it lives, so a later cleanup can tell a folder a killed
// build left from one that is still in use. Removed with everything in it when it goes.
class BuildFolder {
public:
    static Result<BuildFolder> create(const Context& context);
    BuildFolder(BuildFolder&& other) noexcept;
    BuildFolder& operator=(BuildFolder&&) = delete;
    ~BuildFolder();
    const QString& path() const { return path_; }

private:
    BuildFolder(QString path, int fd) : path_(std::move(path)), fd_(fd) {}
    QString path_;
    int fd_ = -1;
};

// Removes build folders that no running build holds and that are older than
// `minimumAgeSeconds` (a build takes its lock just after making its folder). Gives the paths
// removed.
QStringList sweepStaleBuilds(const Context& context, int minimumAgeSeconds = 60);

} // namespace vintari
