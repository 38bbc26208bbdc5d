#include "context/tools.h"

#include "library/paths.h"

namespace vintari {

Tools Tools::installed() { return {Paths::installed(QStringLiteral("libexec/vintari"))}; }

QString Tools::osacompile() const { return folder + QStringLiteral("/osacompile"); }
QString Tools::iconutil() const { return folder + QStringLiteral("/iconutil"); }
QString Tools::codesign() const { return folder + QStringLiteral("/codesign"); }
QString Tools::lsregister() const { return folder + QStringLiteral("/lsregister"); }
QString Tools::mdimport() const { return folder + QStringLiteral("/mdimport"); }
QString Tools::touch() const { return QStringLiteral("/usr/bin/touch"); }

} // namespace vintari
