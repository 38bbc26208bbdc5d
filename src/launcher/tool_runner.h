#pragma once

#include <QString>
#include <QStringList>

namespace vintari {

struct RunResult {
    int status = 0;
    QString output; // standard output and standard error interleaved
};

// Runs one program to completion, without a shell. Status -1 with a description when the
// program cannot be started; empty output when what it printed is not valid UTF-8.
RunResult run(const QString& path, const QStringList& arguments);

// "<tool> 失败：<what it printed>", the one way a failed tool is described to the user.
QString toolFailure(const QString& path, const RunResult& result);

} // namespace vintari
