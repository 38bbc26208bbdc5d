#pragma once

// Shared by the memory and window benchmarks.
#include "icons/icon_render.h"
#include "library/library_change.h"
#include "library/link_file.h"
#include "library/paths.h"

#include <QFile>
#include <QUuid>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace vintari::bench {

// A step the measurement relies on: without it the figures mean nothing, so the run stops.
template <typename T>
void require(const std::expected<T, Failure>& result)
{
    if (!result) {
        std::fprintf(stderr, "%s\n", qPrintable(describe(result.error())));
        std::exit(1);
    }
}

inline double residentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6)) / 1024.0;
    return -1;
}

// A library of `count` links, each with a cached 1024-pixel icon file (in QUENMOOR_HOME).
inline void makeLibraryWithIcons(int count)
{
    Paths::fromEnvironment().ensure();
    const QByteArray png = *pngData(renderIcon(std::nullopt, "Bench"), 1024);
    QList<WebLink> links;
    for (int i = 0; i < count; ++i) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QFile f(Paths::fromEnvironment().iconPNG(id));
        f.open(QIODevice::WriteOnly);
        f.write(png);
        links << WebLink{id, QStringLiteral("网站 %1").arg(i), "https://example.com/" + QString::number(i),
                         std::nullopt, QStringList{"kw"}};
    }
    require(saveLinks(Paths::fromEnvironment(), links));
}

} // namespace vintari::bench
