/*
 * Draws the letter icon from "V" with no source image, encodes it and writes it to args[2].
 * Encoding comes first, so a failure there leaves a file already at that path untouched.
 */
#include "cli/self_icon_command.h"

#include "icons/icon_render.h"
#include "library/file_replace.h"

#include <QCoreApplication>

namespace vintari {

int selfIconCommand(const QStringList& args, QTextStream& err)
{
    const Result<QByteArray> png = pngData(renderIcon(std::nullopt, QStringLiteral("V")), 1024);
    if (!png) {
        err << QStringLiteral("vintari: ") << describe(png.error()) << '\n';
        return 1;
    }
    const QString& path = args[2];
    if (Result<> written = replaceFile(path, *png); !written) {
        err << QStringLiteral("vintari: ") << describe(written.error()) << '\n';
        return 1;
    }
    return 0;
}

} // namespace vintari
