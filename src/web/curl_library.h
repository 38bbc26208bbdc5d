#pragma once

#include <curl/curl.h>

#include "failure/failure.h"

namespace vintari {

// libcurl, loaded on the first fetch rather than at program start: it brings some thirty
// libraries (TLS, Kerberos, LDAP…) whose loading every command would otherwise pay for, also
// the many that never fetch anything.
struct CurlLibrary {
    CURLcode (*globalInit)(long flags);
    CURL* (*easyInit)();
    void (*easyCleanup)(CURL* handle);
    CURLcode (*easySetopt)(CURL* handle, CURLoption option, ...);
    CURLcode (*easyPerform)(CURL* handle);
    CURLcode (*easyGetinfo)(CURL* handle, CURLINFO info, ...);
    const char* (*easyStrerror)(CURLcode code);
};

// The loaded and initialised library, or why it cannot be loaded (a Network failure with
// CURLE_FAILED_INIT, the loader's words in `detail`). Thread-safe; loads once per process.
Result<const CurlLibrary*> curlLibrary();

} // namespace vintari
