#pragma once

#include <cstdlib>
#include <string>

namespace vintari {

// The folder of the running program, its real path with links resolved: the build tree
// mirrors the install tree, so data and helpers are found relative to it. Empty when the
// program's path cannot be read.
inline std::string programDirectory()
{
    char* real = ::realpath("/proc/self/exe", nullptr);
    if (!real)
        return {};
    std::string path = real;
    std::free(real);
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace vintari
