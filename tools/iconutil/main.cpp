// iconutil -c icns ICONSET -o FILE: packs the icon set's PNG files into an ICNS file.
// Plain C++ without Qt.
#include "platform/data_home.h"
#include "platform/program_directory.h"
#include "platform/tool_step.h"

int main(int argc, char** argv)
{
    return vintari::runAsProgram("iconutil", vintari::iconutilStep, argc, argv, {vintari::programDirectory(), vintari::dataHomeFromEnvironment()});
}
