#pragma once

#include "platform/file_io.h"

#include <optional>
#include <string>
#include <string_view>

namespace vintari {

// The one-line launcher script: open location "ADDRESS", with "\" and the double quote
// escaped by a backslash (backslashes first, so the ones added for quotes stay single).
// UTF-8 throughout: only ASCII characters are escaped, so bytes of other characters pass.
std::string openLocationScript(std::string_view address);

// The address of such a script; nothing for any other text.
std::optional<std::string> parseOpenLocationScript(std::string_view script);

} // namespace vintari
