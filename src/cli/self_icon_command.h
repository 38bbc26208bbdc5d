#pragma once

#include <QStringList>
#include <QTextStream>

namespace vintari {

// "--self-icon PATH": writes the program's own letter icon as a 1024-pixel PNG; 1 with the
// reason on `err` when it cannot.
int selfIconCommand(const QStringList& args, QTextStream& err);

} // namespace vintari
