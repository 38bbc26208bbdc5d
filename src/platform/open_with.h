#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vintari {

// A launcher that opens its link in a window of its own keeps the browser's command in
// Contents/Resources/open-with: one argument a line, the program first, "%u" standing for the
// address wherever it goes (a literal "%" written "%%"). Without the file the launcher opens
// the address with xdg-open, in a tab of the default browser.
inline constexpr const char* openWithFile = "Resources/open-with";

// Where the address goes in the arguments given to openWithText (a character no path or
// option holds).
inline constexpr char addressMark = '\x1f';
// The file's text: every "%" doubled, each addressMark written "%u"; nothing when an argument
// cannot stand on a line of its own.
std::optional<std::string> openWithText(const std::vector<std::string>& arguments);
// The arguments of such a text with the address put in; nothing for an empty or malformed one.
std::optional<std::vector<std::string>> openWithArguments(std::string_view text, std::string_view address);

} // namespace vintari
