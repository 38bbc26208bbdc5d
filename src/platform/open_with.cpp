/*
 * Converts a command's arguments to a line-based text and back, putting an address in on the way
 * back.
 */
#include "platform/open_with.h"

namespace vintari {

std::optional<std::string> openWithText(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments) {
        // The explicit length 2 keeps the NUL in the search set. A newline would split an argument
        // in two, and a NUL would end it early when passed to a program.
        if (argument.find_first_of(std::string_view("\n\0", 2)) != std::string::npos)
            return std::nullopt;
        for (const char c : argument)
            text += c == '%' ? std::string("%%") : c == addressMark ? std::string("%u") : std::string(1, c);
        text += '\n';
    }
    return arguments.empty() ? std::nullopt : std::optional(text);
}

std::optional<std::vector<std::string>> openWithArguments(std::string_view text, std::string_view address)
{
    std::vector<std::string> arguments;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        std::string argument;
        // One pass from the left: "%%u" yields a literal "%u", not the address. The inserted
        // address is not scanned again, so its own "%" characters stay.
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '%') {
                argument += line[i];
            } else if (i + 1 < line.size() && line[i + 1] == 'u') {
                argument += address;
                ++i;
            } else if (i + 1 < line.size() && line[i + 1] == '%') {
                argument += '%';
                ++i;
            } else {
                return std::nullopt;
            }
        }
        arguments.push_back(std::move(argument));
        // A final newline adds no empty argument, as the loop ends there; an empty line in between
        // does.
        at = end + 1;
    }
    if (arguments.empty() || arguments.front().empty())
        return std::nullopt;
    return arguments;
}

} // namespace vintari
