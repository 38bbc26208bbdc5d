// Resident memory of a store of 1,000 links whose icons were all asked for.
#include "icons/gui_context.h"
#include "icons/icon_render.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "store/store.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>
#include <fstream>
#include <string>

using namespace vintari;

static long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

int main()
{
    QTemporaryDir home;
    qputenv("QUENMOOR_HOME", home.path().toLocal8Bit());
    ensureGuiApplication();
    Paths::ensure();
    const QByteArray png = *pngData(renderIcon(std::nullopt, "Bench"), 1024);
    QList<WebLink> links;
    for (int i = 0; i < 1000; ++i) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QFile f(Paths::iconPNG(id));
        f.open(QIODevice::WriteOnly);
        f.write(png);
        links << WebLink{id, QStringLiteral("网站 %1").arg(i), "https://example.com/", std::nullopt, std::nullopt};
    }
    saveLinks(links);
    const long before = residentKiB();
    Store store;
    QElapsedTimer timer;
    timer.start();
    for (const WebLink& link : store.links())
        store.icon(link);
    std::printf("icons asked for: %lld in %lld ms\nresident before the store: %.1f MB\nresident after: %.1f MB\n",
                static_cast<long long>(store.links().size()), static_cast<long long>(timer.elapsed()), before / 1024.0,
                residentKiB() / 1024.0);
}
