// codesign --force --deep -s - BUNDLE   seals the bundle: Contents/_CodeSignature/CodeResources
//                                       lists every file with its SHA-256.
// codesign --verify BUNDLE              checks the seal.
// Plain C++ without Qt.
#include "platform/data_home.h"
#include "platform/program_directory.h"
#include "platform/tool_step.h"

int main(int argc, char** argv)
{
    return vintari::runAsProgram("codesign", vintari::codesignStep, argc, argv, {vintari::programDirectory(), vintari::dataHomeFromEnvironment()});
}
