#include "entry/window_start.h"

#include "library/paths.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace vintari {

int startWindow(char** argv)
{
    const QByteArray window = QFile::encodeName(Paths::installed(QStringLiteral("libexec/vintari/vintari-window")));
    // argv[0] stays as it was typed: the desktop matches the window to its entry by that name.
    ::execv(window.constData(), argv);
    std::fprintf(stderr, "✗ 无法打开窗口：%s：%s\n", window.constData(), std::strerror(errno));
    return 1;
}

} // namespace vintari
