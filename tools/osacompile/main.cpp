// osacompile -o BUNDLE -e SCRIPT: writes an applet bundle that opens the script's address.
// Plain C++ without Qt.
#include "platform/data_home.h"
#include "platform/program_directory.h"
#include "platform/tool_step.h"

int main(int argc, char** argv)
{
    return vintari::runAsProgram("osacompile", vintari::osacompileStep, argc, argv, {vintari::programDirectory(), vintari::dataHomeFromEnvironment()});
}
