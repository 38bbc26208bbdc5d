/*
 * Runs the built program as a child process and collects how it ended. Starting and finishing are
 * separate, so a test can act while the program runs; finishing also deletes the process object.
 */
#include "support/run_vintari.h"

#include "support/temp_home.h"

#include <gtest/gtest.h>

namespace vintari::test {

QProcess* startVintari(const QStringList& args, const RunOptions& options)
{
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setProcessEnvironment(options.environment);
    if (options.inChild)
        process->setChildProcessModifier(options.inChild);
    process->start(vintariBinary(), args);
    return process;
}

Ran finishVintari(QProcess* process)
{
    // Long enough for a slow, shared machine; a hang still fails the test.
    EXPECT_TRUE(process->waitForFinished(120000)) << process->arguments().join(' ').toStdString();
    Ran ran{process->exitStatus(), process->exitCode(), QString::fromUtf8(process->readAllStandardOutput()),
            QString::fromUtf8(process->readAllStandardError())};
    // The outputs were copied out above. After a timeout the child is still running, and
    // QProcess's destructor kills it.
    delete process;
    return ran;
}

Ran runVintari(const QStringList& args, const RunOptions& options) { return finishVintari(startVintari(args, options)); }

} // namespace vintari::test
