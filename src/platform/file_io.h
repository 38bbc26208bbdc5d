#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vintari {

// Whole-file reading and writing for the helper programs, which load nothing but the C++
// library. Failures leave errno set for the caller's message.
std::optional<std::string> readFile(const std::string& path);
bool writeFile(const std::string& path, std::string_view bytes, unsigned mode = 0644);
// Writes a temporary file beside `path`, syncs it and renames it over `path`: readers see the
// old file or the whole new one, never a part.
bool writeFileAtomically(const std::string& path, std::string_view bytes);
// mkdir -p
bool makeFolders(const std::string& path);
// The folder part of a path ("/a/b" → "/a", "b" → ".").
std::string parentFolder(const std::string& path);
// The last component without its last extension ("/a/Site.app" → "Site"), as a folder shows it.
std::string completeBaseName(const std::string& path);
// The text without ASCII white space at either end.
std::string_view trimmedSpace(std::string_view text);
// The path made absolute against the working directory and cleaned of ".", ".." and repeated
// slashes, without resolving links.
std::string absoluteCleanPath(const std::string& path);

} // namespace vintari
