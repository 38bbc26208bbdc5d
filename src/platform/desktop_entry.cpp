/*
 * Builds the text of a desktop entry and reads single values back from one. Every value is escaped
 * on its way in, so a newline inside it cannot start a line of its own. Lists and the Exec line
 * need a second layer of escaping, and the order of the two layers matters. Reading undoes the
 * general layer alone.
 */
#include "platform/desktop_entry.h"

#include <algorithm>

namespace vintari {

std::string escapeDesktopValue(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    // Readers ignore blanks after the "=", so spaces at the start are written as \s until the
    // first other character: two spaces and "a b" become \s\sa b.
    bool leading = true;
    for (char c : value) {
        if (c != ' ')
            leading = false;
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case ' ': out += leading ? "\\s" : " "; break;
        default: out += c;
        }
    }
    return out;
}

std::string desktopList(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items) {
        for (char c : escapeDesktopValue(item)) {
            // Done after the general escape, so that this backslash is not doubled: "a;b" becomes
            // a\;b; with the last semicolon ending the item.
            if (c == ';')
                out += '\\';
            out += c;
        }
        out += ';';
    }
    return out;
}

// Quotes first for the command line, then escapes for the file. A dollar sign becomes \$ in the
// quotes and \\$ in the file; a single backslash ends up as four.
std::string execArgument(std::string_view argument)
{
    static constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    // An empty argument needs its quotes, or it would vanish from the command line.
    bool needsQuotes = argument.empty();
    for (char c : argument)
        needsQuotes = needsQuotes || reserved.find(c) != std::string_view::npos;
    std::string arg;
    if (needsQuotes) {
        arg += '"';
        for (char c : argument) {
            // Inside double quotes these four need a backslash; the other reserved characters are
            // covered by the quotes.
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                arg += '\\';
            arg += c;
        }
        arg += '"';
    } else {
        arg = argument;
    }
    // The general value escape comes on top of the Exec quoting.
    std::string out;
    for (char c : arg) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        // A percent sign starts a field code in Exec, so a literal one is doubled.
        case '%': out += "%%"; break;
        default: out += c;
        }
    }
    return out;
}

std::string launchProgram(std::string_view dataHome, std::string_view id)
{
    return std::string(dataHome) + "/vintari/launch/" + std::string(id) + "/_";
}

std::string desktopEntryText(const DesktopEntry& entry)
{
    std::string text = "[Desktop Entry]\nType=Application\n";
    text += "Name=" + escapeDesktopValue(entry.name) + '\n';
    if (!entry.keywords.empty())
        text += "Keywords=" + desktopList(entry.keywords) + '\n';
    if (!entry.comment.empty())
        text += "Comment=" + escapeDesktopValue(entry.comment) + '\n';
    // The program is one argument, so a path with spaces stays one word.
    text += "Exec=" + execArgument(entry.program) + '\n';
    text += "Icon=" + escapeDesktopValue(entry.icon) + '\n';
    text += "Categories=Network;\nTerminal=false\n";
    // A window of its own tells the desktop when it is up; a tab in a running browser may not.
    if (entry.windowClass.empty())
        text += "StartupNotify=false\n";
    else
        text += "StartupNotify=true\nStartupWMClass=" + escapeDesktopValue(entry.windowClass) + '\n';
    text += std::string(bundleKey) + '=' + escapeDesktopValue(entry.bundle) + '\n';
    return text;
}

static std::string unescapeDesktopValue(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 >= value.size()) {
            out += value[i];
            continue;
        }
        const char n = value[++i];
        // A character with no meaning of its own after the backslash stands for itself, which also
        // covers the doubled backslash.
        out += n == 's' ? ' ' : n == 'n' ? '\n' : n == 't' ? '\t' : n == 'r' ? '\r' : n;
    }
    return out;
}

// The first match in the main group wins. The "=" must follow the key directly, so "Name[de]=" is
// not taken for "Name". An absent key and an empty value both give an empty string.
std::string desktopEntryValue(std::string_view text, std::string_view key)
{
    bool inGroup = false;
    std::size_t at = 0;
    // `at` may equal the size, which stands for an empty last line; after the last line it is size
    // + 1 and the loop ends.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        // Any other header ends the main group, so keys of an action's group are passed over.
        if (line.starts_with('['))
            inGroup = line == "[Desktop Entry]";
        else if (inGroup && line.size() > key.size() && line.starts_with(key) && line[key.size()] == '=')
            return unescapeDesktopValue(line.substr(key.size() + 1));
        at = end + 1;
    }
    return {};
}

bool isDesktopFileId(std::string_view id)
{
    // 247 bytes and the 8 of ".desktop" make 255, the usual limit for a file name.
    if (id.empty() || id.size() > 247 || id.front() == '.') // with ".desktop", one file name
        return false;
    // Bytes above ASCII fail either way: where char is signed they are negative and fail the first
    // test, otherwise the second.
    return std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 0x7f && c != '/' && c != '\\'; });
}

} // namespace vintari
