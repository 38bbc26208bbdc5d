#pragma once

#include "context/context.h"

#include <QHash>
#include <QStringList>
#include <QTextStream>

#include <optional>
#include <span>

namespace vintari {

// A command line as a command's body receives it: the program and the command word, then the
// operands, with the options taken out (`-k`/`--kw` into `keywordText`, the command's own
// options into `options`, a flag with an empty value).
struct CommandLine {
    QStringList args;
    std::optional<QString> keywordText;
    QHash<QString, QString> options;
};

// An option of one command: its word and whether a value follows it.
struct CommandOption {
    const char* word;
    bool takesValue;
};

using CommandBody = int (*)(const Context& context, const CommandLine& line, QTextStream& out, QTextStream& err);

// One command: what dispatch, --help, the manual page and the completion all follow.
struct Command {
    const char* word;
    const char* alias;        // another word for it, or nullptr
    const char* operands;     // the usage after the word, as written (Chinese source text)
    const char* summary;      // the --help line (Chinese source text)
    int minOperands;
    int maxOperands;
    bool keywordOption;       // takes -k / --kw
    std::span<const CommandOption> options;
    bool readsLibrary;        // finds a library left in an earlier version's places first
    bool draws;               // needs the offscreen application for SVG (letters make it themselves when they must)
    // Whether only the full program can run it now (it draws icons, fetches sites or reads
    // browser databases), beyond a command without a light body, which always needs it.
    bool (*needsFullProgram)(const Context& context);
    // The light program's body, which loads Qt Core alone; null when only the full program has
    // one (fullCommandBody).
    CommandBody run;
};

std::span<const Command> commands();
// The light program's body of a command: its `run`.
CommandBody lightCommandBody(const Command& command);
// The command named by `word` (its word or its alias), or nothing.
const Command* findCommand(const QString& word);
// "用法: vintari --import 名称 网址 [图标] [-k \"关键词 …\"]", in the user's language.
QString usageLine(const Command& command);
// Every command's usage, for --help, within `helpColumns` columns.
inline constexpr int helpColumns = 80;
QString helpText();
// The command words, in the table's order.
QStringList commandWords();
// The word of `words` that `typed` is a slip of (at most two edits away, case aside), or nothing.
std::optional<QString> nearestWord(const QString& typed, const QStringList& words);

// Whether `word` is one of Qt's own application options (-style, --platform=…): the window
// takes those, they are not a mistyped command.
bool isApplicationOption(const QString& word);

} // namespace vintari
