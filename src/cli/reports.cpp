#include "cli/reports.h"

namespace vintari {

void reportRecovery(const LibraryRecovery& recovery, QTextStream& err)
{
    if (!recovery.happened())
        return;
    err << QStringLiteral("vintari: 资料库文件无法读取，已另存为 ") << recovery.keptAside;
    if (recovery.restoredFrom.isEmpty())
        err << QStringLiteral("，也没有可用的备份，从空资料库开始。\n");
    else
        err << QStringLiteral("，已从备份 ") << recovery.restoredFrom << QStringLiteral(" 恢复。\n");
    err.flush();
}

int reportFailure(const QString& failure, QTextStream& out, QTextStream& err)
{
    out << QStringLiteral("✗ ") << failure << '\n';
    err << QStringLiteral("vintari: ") << failure << '\n';
    return 1;
}

} // namespace vintari
