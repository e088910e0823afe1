#include "CurlLibrary.h"

#include "engine/platform/Log.h"

#include <dlfcn.h>

namespace {

template<typename Function>
bool bind(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

CurlLibrary* open()
{
    // The soname of libcurl's ABI: the one the package depends on.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        engine::logMessage(engine::LogPriority::Warn, "zarvid", "no picture downloads: %s", dlerror());
        return nullptr;
    }
    static CurlLibrary curl;
    if (!bind(library, "curl_easy_init", curl.easyInit) || !bind(library, "curl_easy_setopt", curl.easySetopt)
        || !bind(library, "curl_easy_perform", curl.easyPerform) || !bind(library, "curl_easy_cleanup", curl.easyCleanup)
        || !bind(library, "curl_easy_strerror", curl.easyStrerror)) {
        engine::logMessage(engine::LogPriority::Warn, "zarvid", "no picture downloads: libcurl lacks %s", dlerror());
        return nullptr;
    }
    // Kept loaded for the life of the process, as a linked library would be.
    return &curl;
}

} // namespace

const CurlLibrary* CurlLibrary::get()
{
    static const CurlLibrary* loaded = open();
    return loaded;
}
