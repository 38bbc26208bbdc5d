#include "entry/cli.h"
#include "entry/window_start.h"

int main(int argc, char** argv)
{
    if (const std::optional<int> status = vintari::cli(argc, argv))
        return *status;
    return vintari::startWindow(argv);
}
