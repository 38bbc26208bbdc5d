// The window's own program: `vintari` started without a command execs it, so commands never
// load the widget libraries and each process links the core once.
#include "ui/kitelane_app.h"

int main(int argc, char** argv)
{
    return vintari::KitelaneApp::run(vintari::Context::fromEnvironment(), argc, argv);
}
