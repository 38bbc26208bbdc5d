#pragma once

#include <QString>
#include <QTextStream>

namespace vintari {

// Tells the user that an undecodable library was moved out of the way, naming the kept copy.
// Says nothing when `keptAside` is empty.
void reportKeptAside(const QString& keptAside, QTextStream& err);

// A failed command's result line "✗ <failure>" on standard output, the same on standard
// error for scripts that keep only that; the status to return, 1.
int reportFailure(const QString& failure, QTextStream& out, QTextStream& err);

} // namespace vintari
