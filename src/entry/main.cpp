#include "entry/cli.h"
#include "entry/window_loader.h"

int main(int argc, char** argv)
{
    if (const std::optional<int> status = vintari::cli(argc, argv))
        return *status;
    return vintari::runWindow(argc, argv);
}
