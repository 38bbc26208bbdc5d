/*
 * Writes and parses one fixed line of script; parsing what was written gives back the same
 * address.
 */
#include "platform/applet_script.h"

#include <cerrno>

namespace vintari {

static constexpr std::string_view prefix = "open location \"";

std::string openLocationScript(std::string_view address)
{
    std::string script(prefix);
    for (char c : address) {
        if (c == '\\' || c == '"')
            script += '\\';
        script += c;
    }
    return script + '"';
}

std::optional<std::string> parseOpenLocationScript(std::string_view script)
{
    if (!script.starts_with(prefix))
        return std::nullopt;
    std::string address;
    for (std::size_t i = prefix.size(); i < script.size(); ++i) {
        const char c = script[i];
        // An unescaped quote must be the last byte; anything after it, even a newline, makes this
        // another script.
        if (c == '"')
            return i == script.size() - 1 ? std::optional(address) : std::nullopt;
        if (c == '\\') {
            // Just the two escapes written above are accepted, so a backslash before any other
            // character is refused.
            if (i + 1 >= script.size() || (script[i + 1] != '\\' && script[i + 1] != '"'))
                return std::nullopt;
            address += script[++i];
        } else {
            address += c;
        }
    }
    return std::nullopt; // no closing quote
}

} // namespace vintari
