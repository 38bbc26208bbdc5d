/*
 * Runs the helper tools of a launcher build, either as a child process or as a function call in
 * this process, and turns both kinds of result into a Failure. The runTool that takes a context
 * picks the way: with inProcess set, stepOf gives the function and stepFailure translates its
 * fault; otherwise run spawns the program and gathers its output through a pipe, and toolFailure
 * describes a non-zero status.
 */
#include "launcher/tool_runner.h"

#include "platform/tool_step.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vintari {
namespace {

QString decodeStrictUtf8(const QByteArray& bytes)
{
    // Stateless, so a sequence cut off at the end counts as an error instead of being held back
    // for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

// The function that does a tool's step in this process.
ToolStep stepOf(Tool tool)
{
    switch (tool) {
    case Tool::Osacompile: return osacompileStep;
    case Tool::Iconutil: return iconutilStep;
    case Tool::Codesign: return codesignStep;
    case Tool::Touch: return touchStep;
    case Tool::Lsregister: return lsregisterStep;
    // Leaves the switch for the return below, so each tool is named here and the function still
    // ends in a return.
    case Tool::Mdimport: break;
    }
    return mdimportStep;
}

// The failure a step's fault stands for, about the file it named.
Failure stepFailure(const ToolOutcome& outcome)
{
    using K = Failure::Kind;
    const QString subject = QFile::decodeName(QByteArray::fromStdString(outcome.subject));
    switch (outcome.fault) {
    case StepFault::System: return systemFailure(outcome.code, subject);
    case StepFault::NotABundle: return {K::NotABundle, 0, subject};
    case StepFault::SealBroken: return {K::SealBroken, 0, subject};
    case StepFault::NotAPng: return {K::NotAnImage, 0, subject};
    // The code goes along as the failure's number here; the other kinds below System carry 0.
    case StepFault::WrongIconSize: return {K::WrongIconSize, outcome.code, subject};
    case StepFault::NoIconImages: return {K::NoIconImages, 0, subject};
    case StepFault::Exists: return {K::Exists, 0, subject};
    case StepFault::BadCall:
    case StepFault::None: break;
    }
    return {K::BadToolCall, 0, subject};
}

} // namespace

Failure toolFailure(const QString& path, const RunResult& result)
{
    // Checked first: a program that never started has status -1 too, but no output to report.
    if (result.startError != 0)
        return systemFailure(result.startError, path);
    return {Failure::Kind::Tool, result.status, path.section('/', -1), result.output};
}

Result<> runTool(const QString& path, const QStringList& arguments)
{
    if (const RunResult r = run(path, arguments); r.status != 0)
        return failed(toolFailure(path, r));
    return {};
}

Result<> runTool(const Context& context, Tool tool, const QStringList& arguments)
{
    const QString path = context.tools.path(tool);
    if (!context.tools.inProcess)
        return runTool(path, arguments);
    std::vector<std::string> args;
    args.reserve(std::size_t(arguments.size()));
    for (const QString& argument : arguments)
        args.push_back(QFile::encodeName(argument).toStdString());
    const ToolPlace place{QFile::encodeName(context.tools.folder).toStdString(), QFile::encodeName(context.paths.dataHome).toStdString()};
    if (const ToolOutcome outcome = stepOf(tool)(args, place); !outcome.ok())
        return failed(stepFailure(outcome));
    return {};
}

RunResult run(const QString& path, const QStringList& arguments)
{
    const QByteArray program = path.toLocal8Bit();
    std::vector<QByteArray> argBytes;
    argBytes.reserve(arguments.size() + 1);
    argBytes.push_back(program);
    for (const QString& a : arguments)
        argBytes.push_back(a.toLocal8Bit());
    // These pointers lead into argBytes, which must stay unchanged until the spawn is done. The
    // program's path comes first, and posix_spawn needs the null at the end.
    std::vector<char*> argv;
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    // Close-on-exec keeps both pipe ends out of children that other threads start meanwhile, where
    // a stray write end would hold back the end of file. The copies that dup2 makes for the
    // child's output do not carry the flag.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return {-1, {}, errno};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);

    pid_t pid = 0;
    // posix_spawn returns its error instead of setting errno, and takes the path as given, without
    // a search through PATH.
    const int spawnError = posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write end has to go before the reading starts, or read would wait for an
    // end of file that never comes.
    close(fds[1]);
    if (spawnError != 0) {
        close(fds[0]);
        return {-1, {}, spawnError};
    }

    // Read to end of file first, then wait: a tool that fills the pipe never blocks.
    QByteArray collected;
    char buffer[16384];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            collected.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);

    int waitStatus = 0;
    while (waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    // A tool ended by a signal gets 128 plus the signal's number, as shells report it: SIGKILL, 9,
    // gives 137.
    int status = -1;
    if (WIFEXITED(waitStatus))
        status = WEXITSTATUS(waitStatus);
    else if (WIFSIGNALED(waitStatus))
        status = 128 + WTERMSIG(waitStatus);
    return {status, decodeStrictUtf8(collected)};
}

} // namespace vintari
