#include "cli/self_icon_command.h"

#include <cstdio>

namespace vintari {

int selfIconCommand(const QStringList&)
{
    std::fputs("--self-icon is not available in this build yet\n", stderr);
    return 1;
}

} // namespace vintari
