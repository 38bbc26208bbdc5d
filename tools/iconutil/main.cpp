// iconutil -c icns ICONSET -o FILE: packs the icon set's PNG files into an ICNS file.
#include "launcher/icns.h"

#include "launcher/tool_arguments.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

using namespace vintari;

static int fail(const QString& message)
{
    std::fprintf(stderr, "iconutil: %s\n", message.toLocal8Bit().constData());
    return 1;
}

int main(int argc, char** argv)
{
    const QStringList args = vintari::toolArguments(argc, argv);
    if (args.size() != 5 || args[0] != "-c" || args[1] != "icns" || args[3] != "-o")
        return fail("usage: iconutil -c icns ICONSET -o FILE");
    const QString iconset = args[2];

    QList<IcnsElement> elements;
    for (const IconSetSlot& slot : iconSetSlots()) {
        QFile file(iconset + '/' + slot.fileName);
        if (!file.exists())
            continue;
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("%1: cannot read").arg(slot.fileName));
        const QByteArray png = file.readAll();
        const auto size = pngSize(png);
        if (!size)
            return fail(QStringLiteral("%1: not a PNG image").arg(slot.fileName));
        if (size->width() != slot.pixels || size->height() != slot.pixels)
            return fail(QStringLiteral("%1: is %2 x %3 pixels, expected %4 x %4")
                            .arg(slot.fileName).arg(size->width()).arg(size->height()).arg(slot.pixels));
        elements.append({slot.type, png});
    }
    if (elements.isEmpty())
        return fail(iconset + ": no icon images found");

    QSaveFile out(args[4]);
    const QByteArray bytes = writeIcns(elements);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return fail(args[4] + ": " + out.errorString());
    return 0;
}
