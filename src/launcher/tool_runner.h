#pragma once

#include "context/context.h"
#include "failure/failure.h"

#include <QString>
#include <QStringList>

namespace vintari {

struct RunResult {
    int status = 0;
    QString output; // standard output and standard error interleaved
    int startError = 0; // the errno when the program could not be started (status -1 then)
};

// Runs one program to completion, without a shell. Empty output when what it printed is not
// valid UTF-8.
RunResult run(const QString& path, const QStringList& arguments);

// A tool that ended with a non-zero status: its name, status and what it printed; one that
// could not be started: a System failure about its path.
Failure toolFailure(const QString& path, const RunResult& result);
// Runs the tool and checks its exit status.
Result<> runTool(const QString& path, const QStringList& arguments);
// Runs one step of a launcher build with the tool's arguments and checks its status: inside
// this process when the context's tools are our own, else the tool folder's program. Either
// way a failure is the tool's, with what it printed.
Result<> runTool(const Context& context, Tool tool, const QStringList& arguments);

} // namespace vintari
