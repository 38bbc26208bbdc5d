#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace vintari {

// What one launcher tool step gave, as its program reports it: its exit status and what it
// printed ("osacompile: …" lines).
struct ToolOutcome {
    int status = 0;
    std::string output;
};

// Where a step runs: the folder of the tool programs (the applet is copied from there) and the
// data home its desktop entries go to.
struct ToolPlace {
    std::string toolFolder;
    std::string dataHome;
};

// The launcher tools, each run with the arguments its program takes (after the program's
// name). The programs in tools/ are these functions; the core calls them in its own process,
// which spares a build its six processes.
using ToolStep = ToolOutcome (*)(const std::vector<std::string>& args, const ToolPlace& place);
// osacompile -o BUNDLE -e SCRIPT: writes an applet bundle that opens the script's address.
ToolOutcome osacompileStep(const std::vector<std::string>& args, const ToolPlace& place);
// iconutil -c icns ICONSET -o FILE: packs the icon set's PNG files into an ICNS file.
ToolOutcome iconutilStep(const std::vector<std::string>& args, const ToolPlace& place);
// codesign --force --deep -s - BUNDLE seals the bundle; codesign --verify BUNDLE checks the seal.
ToolOutcome codesignStep(const std::vector<std::string>& args, const ToolPlace& place);
// touch FILE: sets its times to now, making an empty file when there is none.
ToolOutcome touchStep(const std::vector<std::string>& args, const ToolPlace& place);
// lsregister -f BUNDLE registers a launcher bundle as a desktop entry; -u removes it.
ToolOutcome lsregisterStep(const std::vector<std::string>& args, const ToolPlace& place);
// mdimport BUNDLE: asks desktop launchers to re-read the applications folder.
ToolOutcome mdimportStep(const std::vector<std::string>& args, const ToolPlace& place);

// A failed step's outcome: status 1 and "TOOL: MESSAGE".
inline ToolOutcome toolFailed(const char* tool, const std::string& message)
{
    return {1, std::string(tool) + ": " + message + '\n'};
}

// A step as a program's main: what it printed goes to standard error, its status is the exit status.
inline int runAsProgram(ToolStep step, int argc, char** argv, const ToolPlace& place)
{
    const ToolOutcome outcome = step(std::vector<std::string>(argv + 1, argv + argc), place);
    std::fputs(outcome.output.c_str(), stderr);
    return outcome.status;
}

} // namespace vintari
