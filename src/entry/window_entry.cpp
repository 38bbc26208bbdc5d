// The window as a module of its own: `vintari` loads it only when no command is given, so
// commands never load the widget libraries.
#include "ui/kitelane_app.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int vintari_window_main(int argc, char** argv)
{
    return vintari::KitelaneApp::run(argc, argv);
}
