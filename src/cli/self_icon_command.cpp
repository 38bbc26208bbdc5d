#include "cli/self_icon_command.h"

#include "icons/icon_render.h"

#include <QSaveFile>

#include <QCoreApplication>

namespace vintari {

int selfIconCommand(const QStringList& args, QTextStream& err)
{
    const std::optional<QByteArray> png = pngData(renderIcon(std::nullopt, QStringLiteral("V")), 1024);
    if (!png) {
        err << QStringLiteral("vintari: ") << QCoreApplication::translate("Command", "图标生成失败") << '\n';
        return 1;
    }
    QSaveFile file(args[2]);
    if (!file.open(QIODevice::WriteOnly) || file.write(*png) != png->size() || !file.commit()) {
        err << QStringLiteral("vintari: ") << args[2] << QStringLiteral("：") << file.errorString() << '\n';
        return 1;
    }
    return 0;
}

} // namespace vintari
