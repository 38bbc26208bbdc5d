#pragma once

#include <QString>
#include <QTextStream>

namespace vintari {

// Tells the user that an undecodable library was moved out of the way, naming the kept copy.
// Says nothing when `keptAside` is empty.
void reportKeptAside(const QString& keptAside, QTextStream& err);

} // namespace vintari
