// mdimport BUNDLE: asks desktop launchers to re-read the applications folder by refreshing
// its modification time. Plain C++ without Qt.
#include "platform/data_home.h"
#include "platform/program_directory.h"
#include "platform/tool_step.h"

int main(int argc, char** argv)
{
    return vintari::runAsProgram("mdimport", vintari::mdimportStep, argc, argv, {vintari::programDirectory(), vintari::dataHomeFromEnvironment()});
}
