/*
 * Loads libcurl at run time and hands out a table of its functions. The first call to curlLibrary
 * does the work and later calls get the same outcome, failure included, so a library that was
 * missing is not looked for again. The returned pointer refers to static storage and is not the
 * caller's to free.
 */
#include "web/curl_library.h"

#include <dlfcn.h>

namespace vintari {
namespace {

template <typename F>
bool bind(void* handle, const char* name, F& function)
{
    // The cast takes its type from the table field; nothing checks it against the library, so the
    // field's declaration must match libcurl's.
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}

struct Loaded {
    CurlLibrary api{};
    QString error;
    bool ok = false;
};

Loaded load()
{
    Loaded loaded;
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        loaded.error = QString::fromLocal8Bit(dlerror());
        return loaded;
    }
    CurlLibrary& a = loaded.api;
    // Evaluation stops at the first missing function, so dlerror below describes that one.
    if (!bind(handle, "curl_global_init", a.globalInit) || !bind(handle, "curl_easy_init", a.easyInit)
        || !bind(handle, "curl_easy_cleanup", a.easyCleanup) || !bind(handle, "curl_easy_setopt", a.easySetopt)
        || !bind(handle, "curl_easy_perform", a.easyPerform) || !bind(handle, "curl_easy_getinfo", a.easyGetinfo)
        || !bind(handle, "curl_easy_strerror", a.easyStrerror)) {
        loaded.error = QString::fromLocal8Bit(dlerror());
        return loaded;
    }
    // Once, before any handle exists, as libcurl asks; the library stays loaded for good.
    if (a.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.error = QStringLiteral("curl_global_init failed");
        return loaded;
    }
    // Set last, so each early return above leaves a result that curlLibrary reports as a failure.
    loaded.ok = true;
    return loaded;
}

} // namespace

Result<const CurlLibrary*> curlLibrary()
{
    // C++ runs this initialisation once even when several threads arrive together, so
    // curl_global_init is not repeated.
    static const Loaded loaded = load();
    if (!loaded.ok)
        return failed({Failure::Kind::Network, CURLE_FAILED_INIT, QStringLiteral("libcurl"), loaded.error});
    return &loaded.api;
}

} // namespace vintari
