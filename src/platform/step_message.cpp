// The words a launcher tool prints when it runs as a program of its own.
#include "platform/tool_step.h"

#include <cstring>

namespace vintari {
namespace {

// `code` has two meanings here: an errno for System, a side in pixels for WrongIconSize, where 32
// gives "expected 32 x 32 pixels".
std::string what(const ToolOutcome& outcome)
{
    switch (outcome.fault) {
    case StepFault::None: return {};
    case StepFault::BadCall: return "unsupported arguments";
    case StepFault::System: return std::strerror(outcome.code);
    case StepFault::NotABundle: return "not a bundle";
    case StepFault::SealBroken: return "the seal does not match the bundle's files";
    case StepFault::NotAPng: return "not a PNG image";
    case StepFault::WrongIconSize: return "expected " + std::to_string(outcome.code) + " x " + std::to_string(outcome.code) + " pixels";
    case StepFault::NoIconImages: return "no icon images found";
    case StepFault::Exists: return "already exists";
    }
    return {};
}

} // namespace

std::string stepMessage(const char* tool, const ToolOutcome& outcome)
{
    std::string message = std::string(tool) + ": ";
    // Without this check an empty subject would leave a stray colon. codesign with no arguments
    // prints "codesign: not a bundle".
    if (!outcome.subject.empty())
        message += outcome.subject + ": ";
    return message + what(outcome) + '\n';
}

} // namespace vintari
