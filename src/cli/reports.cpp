/*
 * Gives the commands one way to word warnings and failures. Text from outside passes through
 * printable before it is written. Warnings go to the error stream only, while a failure goes to
 * output and, depending on sameTerminal, to the error stream as well.
 */
#include "cli/reports.h"

#include "text/unicode_text.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace vintari {

void reportNotTrashed(const LinkRemoval& removal, QTextStream& err)
{
    for (const Failure& failure : removal.notTrashed)
        err << QStringLiteral("vintari: ") << printable(describe(failure)) << '\n';
    err.flush();
}

void reportRecovery(const LibraryRecovery& recovery, QTextStream& err)
{
    // Backup failures can exist without a recovery, so they are printed before the early return.
    for (const Failure& failure : recovery.backupFailures)
        err << QStringLiteral("vintari: ") << printable(describe(failure)) << '\n';
    if (!recovery.happened()) {
        err.flush();
        return;
    }
    err << QStringLiteral("vintari: ");
    if (recovery.restoredFrom.isEmpty())
        err << QCoreApplication::translate("Command", "资料库文件无法读取，已另存为 %1，也没有可用的备份，从空资料库开始。").arg(printable(recovery.keptAside));
    else
        err << QCoreApplication::translate("Command", "资料库文件无法读取，已另存为 %1，已从备份 %2 恢复。").arg(printable(recovery.keptAside), printable(recovery.restoredFrom));
    err << '\n';
    err.flush();
}

bool sameTerminal(const QTextStream& out, const QTextStream& err)
{
    const auto* a = qobject_cast<const QFile*>(out.device());
    const auto* b = qobject_cast<const QFile*>(err.device());
    // A stream that is not on a QFile, such as one writing to a string, counts as separate, so the
    // failure is written to both.
    if (!a || !b || !isatty(a->handle()) || !isatty(b->handle()))
        return false;
    struct stat one {}, other {};
    // Two descriptors are the same terminal when device and inode both match, even if their
    // numbers differ, as 1 and 2 usually do.
    return fstat(a->handle(), &one) == 0 && fstat(b->handle(), &other) == 0 && one.st_dev == other.st_dev
           && one.st_ino == other.st_ino;
}

int reportFailure(const QString& failure, QTextStream& out, QTextStream& err)
{
    // Names, addresses and paths inside it come from outside.
    const QString shown = printable(failure);
    out << QStringLiteral("✗ ") << shown << '\n';
    // Flushed first so the ✗ line comes before the error line when both streams end in one pipe or
    // log.
    out.flush();
    // Scripts read the ✗ line on standard output; a person at a terminal reads it once.
    if (!sameTerminal(out, err))
        err << QStringLiteral("vintari: ") << shown << '\n';
    return 1;
}

} // namespace vintari
