#include "entry/program_start.h"

#include "library/paths.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace vintari {
namespace {

int start(const char* program, const char* what, char** argv)
{
    const QByteArray path = QFile::encodeName(Paths::installed(QStringLiteral("libexec/vintari/") + QLatin1String(program)));
    // argv[0] stays as it was typed: the desktop matches the window to its entry by that name.
    ::execv(path.constData(), argv);
    std::fprintf(stderr, "✗ %s：%s：%s\n", what, path.constData(), std::strerror(errno));
    return 1;
}

} // namespace

int startWindow(char** argv) { return start("vintari-window", "无法打开窗口", argv); }

int startFullProgram(char** argv) { return start("vintari-full", "无法运行命令", argv); }

} // namespace vintari
