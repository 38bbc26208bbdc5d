#include "entry/cli.h"
#include "ui/kitelane_app.h"

int main(int argc, char** argv)
{
    if (const std::optional<int> status = vintari::cli(argc, argv))
        return *status;
    return vintari::KitelaneApp::run(argc, argv);
}
