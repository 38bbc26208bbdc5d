#include "entry/cli.h"
#include "entry/window_start.h"

int main(int argc, char** argv)
{
    // Where everything is, for this run: read from the environment once, here.
    const vintari::Context context = vintari::Context::fromEnvironment();
    if (const std::optional<int> status = vintari::cli(context, argc, argv))
        return *status;
    return vintari::startWindow(argv);
}
