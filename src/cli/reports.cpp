#include "cli/reports.h"

namespace vintari {

void reportKeptAside(const QString& keptAside, QTextStream& err)
{
    if (keptAside.isEmpty())
        return;
    err << QStringLiteral("vintari: 资料库文件无法读取，已另存为 ") << keptAside
        << QStringLiteral("，从空资料库开始。\n");
    err.flush();
}

int reportFailure(const QString& failure, QTextStream& out, QTextStream& err)
{
    out << QStringLiteral("✗ ") << failure << '\n';
    err << QStringLiteral("vintari: ") << failure << '\n';
    return 1;
}

} // namespace vintari
