#include "entry/cli.h"
#include "entry/command_language.h"
#include "entry/command_memory.h"
#include "entry/full_commands.h"
#include "entry/program_start.h"
#include "icons/gui_context.h"

// The full program: every command, among them those that draw icons, fetch sites or read
// browser databases. `vintari` becomes it for those.
int main(int argc, char** argv)
{
    const vintari::Context context = vintari::Context::fromEnvironment();
    // Drawing needs a GUI application object; it ends with this scope, before the program's
    // statics. An import makes it only when it draws: a ready raster icon needs none. A command
    // that speaks another language than Chinese needs one for its translation too.
    vintari::OffscreenApplicationScope drawing;
    const vintari::CommandProgram program{vintari::fullCommandBody, nullptr, [](const vintari::Command* command) {
        vintari::prepareCommandMemory(); // image buffers come and go in megabytes
        if ((command && command->draws) || vintari::commandNeedsTranslation())
            vintari::OffscreenApplicationScope::ensure();
    }};
    if (const std::optional<int> status = vintari::cli(context, argc, argv, program))
        return *status;
    return vintari::startWindow(argv);
}
