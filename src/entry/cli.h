#pragma once

#include "entry/commands.h"

#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>
#include <variant>

namespace vintari {

// What the arguments ask for: the window (no command word; Qt's own options and other
// arguments go to it), a command with its command line, or a usage error with its message and
// the command's usage line, if a command was named.
struct WindowStart {};
struct UsageError {
    QString reason;
    const Command* command = nullptr;
    std::optional<QString> meant = std::nullopt; // the word the user probably meant
};
struct CommandCall {
    const Command* command;
    CommandLine line;
};
using Parsed = std::variant<WindowStart, CommandCall, UsageError>;

// Reads the arguments (program first). After the command word, "-k TEXT" / "--kw TEXT" and the
// command's own options may stand anywhere; "--" ends the options, so an operand may start
// with "-". An unknown option, a missing value, or too few or too many operands is a usage
// error; so is a first argument that starts with "-" and is neither a command nor one of Qt's
// options.
Parsed parseArguments(const QStringList& args);

// Performs the command the arguments name with the body `body` gives, and returns its exit
// status (2 for a usage error, told on `err` with the command's usage line); nothing when the
// window should start.
std::optional<int> dispatch(const Context& context, const Parsed& parsed, QTextStream& out, QTextStream& err,
                            CommandBody (*body)(const Command& command));
inline std::optional<int> dispatch(const Context& context, const QStringList& args, QTextStream& out, QTextStream& err,
                                   CommandBody (*body)(const Command& command))
{
    return dispatch(context, parseArguments(args), out, err, body);
}

// What the executable that runs the command line brings to it.
struct CommandProgram {
    // A command's body in this program; null when this program has none.
    CommandBody (*body)(const Command& command) = lightCommandBody;
    // The light program's: hands the whole command line to the full program, for a command it
    // has no body for or that needs the full one now. Returns only when that failed.
    int (*handOver)(char** argv) = nullptr;
    // Makes the application object the command needs before it runs, if any: a translation
    // needs one, drawing a GUI one.
    std::function<void(const Command* command)> prepare = {};
};

// Process entry: runs a command to its end and gives its exit status, or nothing when the
// window should start. It decides from the arguments alone, and makes nothing (no application
// object, no paths) before that. Every thread the command started has ended when it returns.
std::optional<int> cli(const Context& context, int argc, char** argv, const CommandProgram& program);

} // namespace vintari
