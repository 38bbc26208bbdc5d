#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <utility>

namespace vintari {

// What a system call gave, or its errno: the platform layer's failure, which the core turns
// into a `Failure` and a helper program into its message. Dropping one unread is a warning.
template <typename T = void>
class [[nodiscard]] SysResult : public std::expected<T, int> {
public:
    using std::expected<T, int>::expected;
    SysResult(std::expected<T, int> other) : std::expected<T, int>(std::move(other)) {}
    friend bool operator==(const SysResult& a, const SysResult& b)
    {
        return static_cast<const std::expected<T, int>&>(a) == static_cast<const std::expected<T, int>&>(b);
    }
};
// A result whose failure does not matter here; `why` says why, for the reader of the call.
template <typename T>
void consumeFailure(const std::expected<T, int>&, std::string_view why)
{
    (void)why;
}
// The errno of the call that just failed.
std::unexpected<int> lastError();

// Whole-file reading and writing for the helper programs, which load nothing but the C++
// library.
SysResult<std::string> readFile(const std::string& path);
SysResult<> writeFile(const std::string& path, std::string_view bytes, unsigned mode = 0644);
// Writes a temporary file beside `path`, syncs it and renames it over `path`: readers see the
// old file or the whole new one, never a part. Every write, the sync and the rename are checked.
// Without `sync` a crash may leave the old file or an empty one, for copies that can be lost.
SysResult<> writeFileAtomically(const std::string& path, std::string_view bytes, unsigned mode = 0644,
                                bool sync = true);
// mkdir -p
SysResult<> makeFolders(const std::string& path);
// Removes a file or a link; one that is gone already is removed too.
SysResult<> removeFile(const std::string& path);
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
