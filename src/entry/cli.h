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

// True for the words that start a command rather than the window.
bool isCommandWord(const QString& word);

// Usage of every command, for --help.
QString helpText();

// Performs the command named by args[1] and returns its exit status; nothing when the
// arguments hold no command and the window should start. Result lines go to `out`, reasons
// for failures to `err`.
std::optional<int> dispatch(const QStringList& args, QTextStream& out, QTextStream& err);

// Process entry: runs a command to its end and gives its exit status, or nothing when the
// window should start. Every thread the command started has ended when it returns.
std::optional<int> cli(int argc, char** argv);

} // namespace vintari
