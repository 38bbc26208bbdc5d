#include "launcher/layout_migration.h"

#include "launcher/folder_move.h"
#include "launcher/tool_runner.h"
#include "context/context.h"
#include "platform/file_io.h"
#include "library/library_change.h"
#include "library/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace vintari {
namespace {

// What moved, and why the rest stayed behind.
struct Moves {
    QStringList moved;
    QList<Failure> failures;
};

Failure moveFailure(int error, const QString& from, const QString& to)
{
    return systemFailure(error, from + QStringLiteral(" → ") + to);
}

// A file moved within one file system; across two it is copied first.
Result<> renameFile(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return {};
    if (errno != EXDEV)
        return failed(moveFailure(errno, from, to));
    if (QFile file(from); !file.copy(to))
        return failed(Failure{Failure::Kind::NotCopied, 0, from + QStringLiteral(" → ") + to});
    if (::unlink(QFile::encodeName(from).constData()) != 0)
        return failed(moveFailure(errno, from, to));
    return {};
}

// Moves every entry of `from` that `to` does not hold yet; a name already taken stays behind.
Moves moveEntries(const QString& from, const QString& to, const QStringList& filters = {})
{
    Moves result;
    const QDir source(from);
    if (!source.exists())
        return result;
    if (const SysResult<> made = makeFolders(QFile::encodeName(to).toStdString()); !made) {
        result.failures << systemFailure(made.error(), to);
        return result;
    }
    const auto entries = source.entryInfoList(filters, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString target = to + '/' + entry.fileName();
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) {
            result.failures << Failure{Failure::Kind::Exists, 0, entry.filePath() + QStringLiteral(" → ") + target};
            continue;
        }
        if (entry.isDir() && !entry.isSymLink()) {
            if (const Result<> moved = moveFolder(entry.filePath(), target); !moved) {
                result.failures << moved.error();
                continue;
            }
        } else if (const Result<> renamed = renameFile(entry.filePath(), target); !renamed) {
            result.failures << renamed.error();
            continue;
        }
        result.moved << target;
    }
    return result;
}


// Removes a folder of ours, and then its parents up to `home`, when they are empty.
void removeEmptyFolders(QString folder, const QString& home)
{
    const QString stop = QDir::cleanPath(home);
    while (QDir::cleanPath(folder) != stop && folder.startsWith(stop + '/') && QDir().rmdir(folder))
        folder = QFileInfo(folder).absolutePath();
}

} // namespace

LayoutMigration migrateLegacyLayout(const Context& context)
{
    LayoutMigration result;
    const QString oldLibrary = context.paths.legacySupportDir + QStringLiteral("/links.json");
    if (QFileInfo::exists(context.paths.dataFile) || !QFileInfo::exists(oldLibrary))
        return result;

    if (const SysResult<> made = makeFolders(QFile::encodeName(context.paths.supportDir).toStdString()); !made) {
        result.failures << systemFailure(made.error(), context.paths.supportDir);
        return result;
    }
    Result<std::unique_ptr<LibraryLock>> lock = lockLibrary(context.paths);
    if (!lock) {
        result.failures << lock.error();
        return result;
    }
    // An earlier version still running writes the old file under the old lock.
    QLockFile oldLock(oldLibrary + QStringLiteral(".lock"));
    if (!oldLock.tryLock(libraryLockWaitMs)) {
        result.failures << Failure{Failure::Kind::Busy, 0, oldLibrary + QStringLiteral(".lock"), {}};
        return result;
    }
    // Checked again under the lock: another process may have finished the move meanwhile.
    if (QFileInfo::exists(context.paths.dataFile) || !QFileInfo::exists(oldLibrary))
        return result;
    result.moved = true;

    // The desktop entries' icons used to live where the link icons now go.
    result.failures << moveEntries(context.paths.iconsDir, context.paths.entryIconsDir).failures;
    result.failures << moveEntries(context.paths.legacySupportDir + QStringLiteral("/icons"), context.paths.iconsDir).failures;
    const Moves bundles = moveEntries(context.paths.legacyAppsDir, context.paths.appsDir);
    result.failures << bundles.failures;

    for (const QString& bundle : bundles.moved) {
        if (!bundle.endsWith(QStringLiteral(".app")))
            continue;
        if (Result<> registered = runTool(context, Tool::Lsregister, {"-f", bundle}); !registered)
            result.failures << registered.error();
    }
    if (!bundles.moved.isEmpty())
        if (Result<> refreshed = runTool(context, Tool::Mdimport, {context.paths.appsDir}); !refreshed)
            result.failures << refreshed.error();

    // Last: once the library is in its new place the move is done and never runs again. Files
    // kept aside beside it go with it; the old lock file goes with the old folder.
    result.failures << moveEntries(context.paths.legacySupportDir, context.paths.supportDir, {QStringLiteral("links.json.unreadable-*")}).failures;
    if (const Result<> renamed = renameFile(oldLibrary, context.paths.dataFile); !renamed)
        result.failures << renamed.error();

    oldLock.unlock();
    consumeFailure(removeFile(QFile::encodeName(oldLibrary + QStringLiteral(".lock")).toStdString()),
                   "an unlocked lock file left behind locks nothing");
    QDir().rmdir(context.paths.legacySupportDir + QStringLiteral("/locks"));
    removeEmptyFolders(context.paths.legacySupportDir + QStringLiteral("/icons"), context.paths.home);
    removeEmptyFolders(context.paths.legacyAppsDir, context.paths.home);
    return result;
}

} // namespace vintari
