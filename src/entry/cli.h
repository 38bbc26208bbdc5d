#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace vintari {

// The arguments once the keyword option ("-k TEXT" / "--kw TEXT", at position 2 or later,
// not last) is taken out.
struct ParsedArguments {
    QStringList args;
    std::optional<QString> keywordText;
};
ParsedArguments takeKeywordOption(const QStringList& args);

// Usage of every command, for --help.
QString helpText();

// Performs the command named by args[1] and returns its exit status; nothing when the
// arguments hold no command and the window should start.
std::optional<int> dispatch(const QStringList& args, QTextStream& out);

// Process entry: runs a command and ends the process with its status, or returns false.
bool cli(int argc, char** argv);

} // namespace vintari
