#pragma once

#include "context/tools.h"
#include "library/paths.h"
#include "web/fetch.h"

namespace vintari {

// What one run of the program works with: where it keeps everything, where its helper
// programs are, and how it fetches. Made once where the program starts and handed down, so
// nothing below reads the environment or keeps a setting of its own; a test makes its own.
struct Context {
    Paths paths;
    Tools tools;
    FetchSettings fetch;

    // The places the environment names, the tools beside the running program, the fetch
    // rules every user gets.
    static Context fromEnvironment();
};

} // namespace vintari
