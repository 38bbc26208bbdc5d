#include "cli/import_command.h"

namespace vintari {

int importCommand(const QStringList&, const std::optional<QString>&, QTextStream& out)
{
    out << QStringLiteral("✗ --import is not available in this build yet\n");
    return 1;
}

} // namespace vintari
