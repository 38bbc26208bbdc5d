#pragma once

#include <QStringList>

namespace vintari {

// "--self-icon PATH": writes the program's own letter icon as a 1024-pixel PNG.
int selfIconCommand(const QStringList& args);

} // namespace vintari
