#pragma once

#include <string>
#include <string_view>

namespace vintari {

// A file name stem for an id or bundle identifier (UTF-8): the text itself when it is a plain
// name (ASCII letters, digits, ".", "_" and "-", starting with a letter or digit, at most 200
// bytes); otherwise its plain characters among the first 100 UTF-16 units, each other unit
// as "_", followed by "-" and 16 hex digits of the SHA-1 of the whole text, so that different
// texts never share a stem and none can leave its folder or hide.
std::string fileStem(std::string_view text);
// Whether a text (UTF-16) is such a plain name, its own stem.
bool isPlainName(std::u16string_view text);

} // namespace vintari
