#include "cli/reports.h"

#include "text/unicode_text.h"

#include <QCoreApplication>

namespace vintari {

void reportRecovery(const LibraryRecovery& recovery, QTextStream& err)
{
    if (!recovery.happened())
        return;
    err << QStringLiteral("vintari: ");
    if (recovery.restoredFrom.isEmpty())
        err << QCoreApplication::translate("Command", "资料库文件无法读取，已另存为 %1，也没有可用的备份，从空资料库开始。").arg(printable(recovery.keptAside));
    else
        err << QCoreApplication::translate("Command", "资料库文件无法读取，已另存为 %1，已从备份 %2 恢复。").arg(printable(recovery.keptAside), printable(recovery.restoredFrom));
    err << '\n';
    err.flush();
}

int reportFailure(const QString& failure, QTextStream& out, QTextStream& err)
{
    // Names, addresses and paths inside it come from outside.
    const QString shown = printable(failure);
    out << QStringLiteral("✗ ") << shown << '\n';
    err << QStringLiteral("vintari: ") << shown << '\n';
    return 1;
}

} // namespace vintari
