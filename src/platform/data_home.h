#pragma once

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace vintari {

// The freedesktop data home from the environment alone, in plain C++ so that a helper program
// that never loads Qt computes it exactly as the rest does: $QUENMOOR_HOME/.local/share when
// QUENMOOR_HOME is present (relative to the working directory when relative), else
// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
inline std::string dataHomeFromEnvironment()
{
    const auto join = [](const std::string& base, const std::string& rel) {
        if (base.empty())
            return rel;
        return base.back() == '/' ? base + rel : base + '/' + rel;
    };
    if (const char* quenmoor = std::getenv("QUENMOOR_HOME")) {
        std::string base = quenmoor;
        if (base.empty() || base.front() != '/') {
            char cwd[4096];
            if (getcwd(cwd, sizeof cwd))
                base = base.empty() ? std::string(cwd) : join(cwd, base);
        }
        return join(base, ".local/share");
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    return join(home && *home ? home : "/", ".local/share");
}

} // namespace vintari
