#include "entry/cli.h"

#include <cstdio>

int main(int argc, char** argv)
{
    vintari::cli(argc, argv);
    std::fputs("The window is not available in this build yet.\n", stderr);
    return 1;
}
