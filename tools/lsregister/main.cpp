// lsregister -f BUNDLE   registers a launcher bundle as a desktop entry
// lsregister -u BUNDLE   removes every entry recorded for that bundle path
// Plain C++ without Qt.
#include "platform/data_home.h"
#include "platform/program_directory.h"
#include "platform/tool_step.h"

int main(int argc, char** argv)
{
    return vintari::runAsProgram("lsregister", vintari::lsregisterStep, argc, argv, {vintari::programDirectory(), vintari::dataHomeFromEnvironment()});
}
