#include "entry/window_loader.h"

#include "library/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <dlfcn.h>

namespace vintari {

int runWindow(int argc, char** argv)
{
    const QString module = Paths::besideProgram(QStringLiteral("../libexec/vintari/vintari-window.so"));
    void* handle = dlopen(QFile::encodeName(module).constData(), RTLD_NOW | RTLD_LOCAL);
    using Entry = int (*)(int, char**);
    const auto entry = handle ? reinterpret_cast<Entry>(dlsym(handle, "vintari_window_main")) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "✗ 无法打开窗口：%s\n", dlerror());
        return 1;
    }
    // The module stays loaded until the process ends: its objects live that long.
    return entry(argc, argv);
}

} // namespace vintari
