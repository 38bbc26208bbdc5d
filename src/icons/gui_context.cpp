#include "icons/gui_context.h"

#include <QGuiApplication>

#include <cstdlib>

namespace vintari {

void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    // The command line prints only its result lines; platform chatter would mix into them.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
        if (type == QtFatalMsg)
            std::abort();
    });
    static int argc = 3;
    static char arg0[] = "vintari", arg1[] = "-platform", arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv); // lives until the process ends
    (void)app;
}

} // namespace vintari
