// The program inside every launcher bundle: opens the address of its bundle's script with
// xdg-open, or in a window of its own with the browser command its bundle keeps. The address is
// handed over as one argument; no shell ever sees it. Plain C++: it runs on every launch and is
// copied into every bundle.
#include "platform/applet_script.h"
#include "platform/file_io.h"
#include "platform/open_with.h"
#include "platform/program_directory.h"

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

int main()
{
    // <bundle>/Contents/MacOS/applet, found from the real path so a moved bundle still works.
    const std::string contents = vintari::parentFolder(vintari::programDirectory());
    const std::string scriptPath = contents + "/Resources/Scripts/main.scpt";
    const auto script = vintari::readFile(scriptPath);
    if (!script) {
        std::fprintf(stderr, "applet: cannot read %s\n", scriptPath.c_str());
        return 1;
    }
    const auto address = vintari::parseOpenLocationScript(vintari::trimmedSpace(*script));
    if (!address) {
        std::fprintf(stderr, "applet: the bundle's script is not an open location line\n");
        return 1;
    }
    // xdg-open has no "--": an address that starts with "-" would be read as its option.
    if (address->empty() || address->front() == '-') {
        std::fprintf(stderr, "applet: refusing an address that is empty or starts with \"-\"\n");
        return 1;
    }
    // Its own window, when the bundle says how; a browser that is gone leaves the tab.
    if (const auto command = vintari::readFile(contents + '/' + vintari::openWithFile)) {
        if (auto arguments = vintari::openWithArguments(*command, *address)) {
            std::vector<char*> argv;
            for (std::string& argument : *arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            std::perror(("applet: " + arguments->front()).c_str());
        } else {
            std::fprintf(stderr, "applet: the bundle's browser command is malformed\n");
        }
    }
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(address->c_str()), nullptr};
    execvp(program, argv);
    std::perror("applet: xdg-open");
    return 127;
}
