#include "cli/self_icon_command.h"

#include "icons/gui_context.h"
#include "icons/icon_render.h"

#include <QFile>

namespace vintari {

int selfIconCommand(const QStringList& args)
{
    ensureGuiApplication();
    const std::optional<QByteArray> png = pngData(renderIcon(std::nullopt, QStringLiteral("V")), 1024);
    if (!png)
        return 0;
    QFile file(args[2]);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(*png);
    return 0;
}

} // namespace vintari
