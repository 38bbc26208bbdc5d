// Build step: scales the program's own 1024-pixel icon to the hicolor theme's sizes.
// app_icons SOURCE.png OUTDIR writes OUTDIR/<n>x<n>/apps/vintari.png.
#include "icons/gui_context.h"
#include "icons/icon_render.h"

#include <QDir>
#include <QFile>

#include <cstdio>

// Decodes the source once and renders each size from that same image, smallest first. The first
// failure ends the run with status 1 and leaves the sizes already written in place; a wrong
// argument count gives 2.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: app_icons SOURCE.png OUTDIR\n", stderr);
        return 2;
    }
    vintari::ensureGuiApplication();
    const auto source = vintari::readImageFile(QString::fromLocal8Bit(argv[1]));
    if (!source) {
        std::fprintf(stderr, "app_icons: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int n : {16, 24, 32, 48, 64, 128, 256, 512}) {
        // One arg(n) fills both %2 marks: 16 gives OUTDIR/16x16/apps.
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(n);
        // The result goes unchecked because a folder that could not be made fails the open below.
        QDir().mkpath(dir);
        const auto png = vintari::pngData(*source, n);
        QFile out(dir + "/vintari.png");
        if (!png || !out.open(QIODevice::WriteOnly) || out.write(*png) != png->size()) {
            std::fprintf(stderr, "app_icons: cannot write %s\n", qPrintable(out.fileName()));
            return 1;
        }
    }
    return 0;
}
