#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace vintari {

// Why a launcher tool step failed, as facts: the core makes its own failure of them, and a
// step run as a program prints them in the tool's own words.
enum class StepFault {
    None,
    BadCall,       // arguments the tool does not take
    System,        // a system call failed: `code` is its errno
    NotABundle,    // `subject` has no Contents folder, readable Info.plist or identifier
    SealBroken,    // the bundle's files no longer match its seal
    NotAPng,       // the icon image `subject` is not a PNG file
    WrongIconSize, // the icon image `subject` is not `code` pixels square
    NoIconImages,  // the icon set `subject` holds no image
    Exists,        // `subject` is there already
};

// What one launcher tool step gave: nothing, or the fault and what it was about.
struct ToolOutcome {
    StepFault fault = StepFault::None;
    int code = 0;
    std::string subject;

    bool ok() const { return fault == StepFault::None; }
};

inline ToolOutcome stepFailed(StepFault fault, std::string subject, int code = 0)
{
    return {fault, code, std::move(subject)};
}
// A failed system call's outcome, from the errno it gave.
inline ToolOutcome systemStepFailed(int error, std::string subject) { return {StepFault::System, error, std::move(subject)}; }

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

// What a step run as a program prints when it fails: "TOOL: SUBJECT: what happened".
std::string stepMessage(const char* tool, const ToolOutcome& outcome);

// A step as a program's main: its fault goes to standard error, and the status is 1 if it failed.
inline int runAsProgram(const char* tool, ToolStep step, int argc, char** argv, const ToolPlace& place)
{
    const ToolOutcome outcome = step(std::vector<std::string>(argv + 1, argv + argc), place);
    if (outcome.ok())
        return 0;
    std::fputs(stepMessage(tool, outcome).c_str(), stderr);
    return 1;
}

} // namespace vintari
