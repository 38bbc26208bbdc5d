/*
 * Chooses the body that the full program runs for a command. Its own list is searched first and
 * the command's light body is the fallback, so "--sync-keywords", which has both, gets the one
 * listed here. Each entry unpacks the parsed command line into the arguments its command function
 * takes.
 */
#include "entry/full_commands.h"

#include "cli/bookmark_commands.h"
#include "cli/import_command.h"
#include "cli/self_icon_command.h"
#include "cli/stand_in_command.h"

#include <string_view>
#include <utility>

namespace vintari {
namespace {

// Nothing means that the option was not given; an option given with an empty value yields an empty
// string instead.
std::optional<QString> option(const CommandLine& line, const char* word)
{
    const auto it = line.options.constFind(QLatin1String(word));
    return it == line.options.constEnd() ? std::nullopt : std::optional(*it);
}

const std::pair<std::string_view, CommandBody> bodies[] = {
    {"--import",
     [](const Context& c, const CommandLine& l, QTextStream& out, QTextStream& err) {
         return importCommand(c, l.args, l.keywordText, WindowChoice{option(l, "--window"), l.options.contains("--isolated")},
                              out, err);
     }},
    {"--sync-keywords",
     [](const Context& c, const CommandLine&, QTextStream& out, QTextStream& err) { return syncKeywordsAndIconsCommand(c, out, err); }},
    {"--browsers", [](const Context& c, const CommandLine&, QTextStream& out, QTextStream& err) { return browsersCommand(c, out, err); }},
    {"--import-bookmarks",
     [](const Context& c, const CommandLine& l, QTextStream& out, QTextStream& err) {
         // args[2] is the first operand, after the program and the command word. It exists only
         // because the table demands one operand, so the count must be checked before this body
         // runs.
         return importBookmarksCommand(c, l.args[2], option(l, "--folder"), l.keywordText, out, err);
     }},
    {"--undo-import", [](const Context& c, const CommandLine&, QTextStream& out, QTextStream& err) { return undoImportCommand(c, out, err); }},
    {"--export-bookmarks",
     [](const Context& c, const CommandLine& l, QTextStream& out, QTextStream& err) { return exportBookmarksCommand(c, l.args, out, err); }},
    {"--self-icon", [](const Context&, const CommandLine& l, QTextStream&, QTextStream& err) { return selfIconCommand(l.args, err); }},
};

} // namespace

CommandBody fullCommandBody(const Command& command)
{
    // The string_view makes this a comparison of characters, not of pointers. The spelling must
    // equal the table's word.
    for (const auto& [word, body] : bodies)
        if (word == command.word)
            return body;
    // Still null if the command has a body in neither place.
    return command.run;
}

} // namespace vintari
