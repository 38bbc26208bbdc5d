#include "cli/self_icon_command.h"

#include "icons/icon_render.h"
#include "library/failure.h"
#include "library/std_text.h"
#include "platform/file_io.h"

#include <QCoreApplication>
#include <QFile>

namespace vintari {

int selfIconCommand(const QStringList& args, QTextStream& err)
{
    const std::optional<QByteArray> png = pngData(renderIcon(std::nullopt, QStringLiteral("V")), 1024);
    if (!png) {
        err << QStringLiteral("vintari: ") << QCoreApplication::translate("Command", "图标生成失败") << '\n';
        return 1;
    }
    const QString& path = args[2];
    if (SysResult<> written = writeFileAtomically(QFile::encodeName(path).toStdString(), bytesView(*png)); !written) {
        err << QStringLiteral("vintari: ") << describe(systemFailure(written.error(), path)) << '\n';
        return 1;
    }
    return 0;
}

} // namespace vintari
