// The program inside every launcher bundle: opens the address of its bundle's script with
// xdg-open. The address is handed over as one argument; no shell ever sees it.
#include "launcher/applet_script.h"

#include "library/paths.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

int main()
{
    // <bundle>/Contents/MacOS/applet, found from the real path so a moved bundle still works.
    const QString contents = QFileInfo(vintari::Paths::programDirectory()).absolutePath();
    QFile script(contents + "/Resources/Scripts/main.scpt");
    if (!script.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "applet: cannot read %s\n", script.fileName().toLocal8Bit().constData());
        return 1;
    }
    const QString text = QString::fromUtf8(script.readAll()).trimmed();
    const auto address = vintari::parseOpenLocationScript(text);
    if (!address) {
        std::fprintf(stderr, "applet: the bundle's script is not an open location line\n");
        return 1;
    }
    // xdg-open has no "--": an address that starts with "-" would be read as its option.
    if (address->isEmpty() || address->startsWith('-')) {
        std::fprintf(stderr, "applet: refusing an address that is empty or starts with \"-\"\n");
        return 1;
    }
    const QByteArray arg = address->toLocal8Bit();
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(arg.constData()), nullptr};
    execvp(program, argv);
    std::perror("applet: xdg-open");
    return 127;
}
