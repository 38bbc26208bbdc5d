#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace vintari::test {

// How the built `vintari` ended: its exit, status and both outputs.
struct Ran {
    QProcess::ExitStatus exit = QProcess::NormalExit;
    int status = -1;
    QString out;
    QString err;
};

struct RunOptions {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::function<void()> inChild = {}; // runs in the child before it execs (limits, a user)
};

// Starts the built `vintari` (the caller owns the process), and waits for one to end.
QProcess* startVintari(const QStringList& args, const RunOptions& options = {});
Ran finishVintari(QProcess* process);
// Both at once.
Ran runVintari(const QStringList& args, const RunOptions& options = {});

} // namespace vintari::test
