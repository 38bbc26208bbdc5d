/*
 * Writes a single warning naming the kept copy and flushes it straight away.
 */
#include "cli/library_notice.h"

namespace vintari {

void reportKeptAside(const QString& keptAside, QTextStream& err)
{
    if (keptAside.isEmpty())
        return;
    err << QStringLiteral("vintari: 资料库文件无法读取，已另存为 ") << keptAside
        << QStringLiteral("，从空资料库开始。\n");
    err.flush();
}

} // namespace vintari
