#pragma once

#include "context/context.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "support/qt_print.h"

namespace vintari::test {

// A throw-away home for one test process. Paths are computed once per process, so every
// test of an executable shares the base; each test clears what lies below it.
class TempHome {
public:
    static const QString& base();
    // Removes everything below the base so a test starts from nothing.
    static void reset();
    // Launcher build folders left in the temporary folder.
    static QStringList buildFolders();
};

// The context of a run in the temporary home, with the build's helper programs.
const Context& context();
// Its places.
inline const Paths& paths() { return context().paths; }

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// The built `vintari` executable, for end-to-end runs.
QString vintariBinary();

} // namespace vintari::test
