#include "entry/cli.h"
#include "ui/kitelane_app.h"

int main(int argc, char** argv)
{
    vintari::cli(argc, argv); // returns only when the arguments hold no command
    return vintari::KitelaneApp::run(argc, argv);
}
