#include "launcher/layout_migration.h"

#include "launcher/folder_move.h"
#include "launcher/tool_runner.h"
#include "launcher/tools.h"
#include "library/library_change.h"
#include "library/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace vintari {
namespace {

QString moveFailure(const QString& from, const QString& to, const QString& why)
{
    return from + QStringLiteral(" → ") + to + QCoreApplication::translate("Launcher", "：") + why;
}

// Moves every entry of `from` that `to` does not hold yet; a name already taken stays behind.
void moveEntries(const QString& from, const QString& to, const QStringList& filters, QStringList& moved,
                 QStringList& failures)
{
    const QDir source(from);
    if (!source.exists())
        return;
    QDir().mkpath(to);
    const auto entries = source.entryInfoList(filters, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString target = to + '/' + entry.fileName();
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) {
            failures << moveFailure(entry.filePath(), target, QCoreApplication::translate("Launcher", "目标已经存在，原文件留在原处"));
            continue;
        }
        if (entry.isDir() && !entry.isSymLink()) {
            if (const Result<> moved = moveFolder(entry.filePath(), target); !moved) {
                failures << moveFailure(entry.filePath(), target, describe(moved.error()));
                continue;
            }
        } else if (QFile file(entry.filePath()); !file.rename(target)) {
            failures << moveFailure(entry.filePath(), target, file.errorString());
            continue;
        }
        moved << target;
    }
}

// Removes a folder of ours, and then its parents up to `home`, when they are empty.
void removeEmptyFolders(QString folder, const QString& home)
{
    const QString stop = QDir::cleanPath(home);
    while (QDir::cleanPath(folder) != stop && folder.startsWith(stop + '/') && QDir().rmdir(folder))
        folder = QFileInfo(folder).absolutePath();
}

} // namespace

LayoutMigration migrateLegacyLayout()
{
    LayoutMigration result;
    const QString oldLibrary = Paths::legacySupportDir() + QStringLiteral("/links.json");
    if (QFileInfo::exists(Paths::dataFile()) || !QFileInfo::exists(oldLibrary))
        return result;

    QDir().mkpath(Paths::supportDir());
    Result<std::unique_ptr<LibraryLock>> lock = lockLibrary();
    if (!lock) {
        result.failures << describe(lock.error());
        return result;
    }
    // An earlier version still running writes the old file under the old lock.
    QLockFile oldLock(oldLibrary + QStringLiteral(".lock"));
    if (!oldLock.tryLock(libraryLockWaitMs)) {
        result.failures << describe({Failure::Kind::Busy, 0, oldLibrary + QStringLiteral(".lock"), {}});
        return result;
    }
    // Checked again under the lock: another process may have finished the move meanwhile.
    if (QFileInfo::exists(Paths::dataFile()) || !QFileInfo::exists(oldLibrary))
        return result;
    result.moved = true;

    // The desktop entries' icons used to live where the link icons now go.
    QStringList ignored;
    moveEntries(Paths::iconsDir(), Paths::entryIconsDir(), {}, ignored, result.failures);
    moveEntries(Paths::legacySupportDir() + QStringLiteral("/icons"), Paths::iconsDir(), {}, ignored, result.failures);
    QStringList bundles;
    moveEntries(Paths::legacyAppsDir(), Paths::appsDir(), {}, bundles, result.failures);

    for (const QString& bundle : bundles) {
        if (!bundle.endsWith(QStringLiteral(".app")))
            continue;
        if (Result<> registered = runTool(Tools::lsregister(), {"-f", bundle}); !registered)
            result.failures << describe(registered.error());
    }
    if (!bundles.isEmpty())
        if (Result<> refreshed = runTool(Tools::mdimport(), {Paths::appsDir()}); !refreshed)
            result.failures << describe(refreshed.error());

    // Last: once the library is in its new place the move is done and never runs again. Files
    // kept aside beside it go with it; the old lock file goes with the old folder.
    moveEntries(Paths::legacySupportDir(), Paths::supportDir(), {QStringLiteral("links.json.unreadable-*")}, ignored,
                result.failures);
    if (QFile file(oldLibrary); !file.rename(Paths::dataFile()))
        result.failures << moveFailure(oldLibrary, Paths::dataFile(), file.errorString());

    oldLock.unlock();
    QFile::remove(oldLibrary + QStringLiteral(".lock"));
    QDir().rmdir(Paths::legacySupportDir() + QStringLiteral("/locks"));
    removeEmptyFolders(Paths::legacySupportDir() + QStringLiteral("/icons"), Paths::home());
    removeEmptyFolders(Paths::legacyAppsDir(), Paths::home());
    return result;
}

} // namespace vintari
