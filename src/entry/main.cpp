#include "entry/cli.h"
#include "entry/command_language.h"
#include "entry/command_memory.h"
#include "entry/program_start.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

namespace {
constexpr qint64 largeLibraryBytes = 1 << 20; // about 3,000 links
} // namespace

// The light program: the commands that need Qt Core alone run here; the others, and the window,
// are programs of their own that this one becomes.
int main(int argc, char** argv)
{
    // Where everything is, for this run: read from the environment once, here.
    const vintari::Context context = vintari::Context::fromEnvironment();
    // A translation needs an application object; it ends before the program's statics.
    std::unique_ptr<QCoreApplication> application;
    int applicationArgc = 1;
    const vintari::CommandProgram program{vintari::lightCommandBody, vintari::startFullProgram, [&](const vintari::Command* command) {
        // Huge pages pay once the heap grows large (a library of thousands of links); for a
        // small one their first touch costs more than they save.
        if (command && command->readsLibrary && QFileInfo(context.paths.dataFile).size() > largeLibraryBytes)
            vintari::prepareCommandMemory();
        if (vintari::commandNeedsTranslation())
            application = std::make_unique<QCoreApplication>(applicationArgc, argv);
    }};
    if (const std::optional<int> status = vintari::cli(context, argc, argv, program))
        return *status;
    return vintari::startWindow(argv);
}
