#include "launcher/launcher_naming.h"

#include "keywords/unicode_text.h"

namespace vintari {

QString safeAppName(const QString& name)
{
    QString s = trimSpacesAndTabs(name);
    s.replace('/', '-');
    s.replace(':', '-');
    if (s.isEmpty())
        s = QStringLiteral("未命名");
    return s + QStringLiteral(".app");
}

bool sameLauncher(const QString& a, const QString& b)
{
    return canonical(safeAppName(a)) == canonical(safeAppName(b));
}

} // namespace vintari
