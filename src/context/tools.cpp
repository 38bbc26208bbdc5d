/*
 * Turns a build step into a program path inside the tools folder, and sets up the installed folder
 * with in-process running switched on.
 */
#include "context/tools.h"

#include "library/paths.h"

namespace vintari {

Tools Tools::installed() { return {Paths::installed(QStringLiteral("libexec/vintari")), true}; }

QString Tools::path(Tool tool) const
{
    switch (tool) {
    case Tool::Osacompile: return folder + QStringLiteral("/osacompile");
    case Tool::Iconutil: return folder + QStringLiteral("/iconutil");
    case Tool::Codesign: return folder + QStringLiteral("/codesign");
    case Tool::Lsregister: return folder + QStringLiteral("/lsregister");
    case Tool::Mdimport: return folder + QStringLiteral("/mdimport");
    // Leaves the switch for the fixed path below, which ignores the folder.
    case Tool::Touch: break;
    }
    return QStringLiteral("/usr/bin/touch");
}

} // namespace vintari
