#include "app/base/loaded_curl.h"

#include "app/base/dynamic_library.h"

#include <mutex>

namespace nimbril {

Result<const LoadedCurl*, std::string> LoadedCurl::get() {
    static LoadedCurl curl;
    static std::string loadError;
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = ::dlerror();
            loadError = std::string("can't load libcurl: ") + (why ? why : "unknown error");
            return;
        }
        decltype(&curl_global_init) globalInit = nullptr;
        const bool complete =
            loadSymbol(library, globalInit, "curl_global_init") &&
            loadSymbol(library, curl.easyInit, "curl_easy_init") &&
            loadSymbol(library, curl.easyCleanup, "curl_easy_cleanup") &&
            loadSymbol(library, curl.setopt, "curl_easy_setopt") &&
            loadSymbol(library, curl.perform, "curl_easy_perform") &&
            loadSymbol(library, curl.getinfo, "curl_easy_getinfo") &&
            loadSymbol(library, curl.strerror, "curl_easy_strerror") &&
            loadSymbol(library, curl.slistAppend, "curl_slist_append") &&
            loadSymbol(library, curl.slistFreeAll, "curl_slist_free_all") &&
            loadSymbol(library, curl.url, "curl_url") && loadSymbol(library, curl.urlCleanup, "curl_url_cleanup") &&
            loadSymbol(library, curl.urlSet, "curl_url_set") && loadSymbol(library, curl.urlGet, "curl_url_get") &&
            loadSymbol(library, curl.free, "curl_free") && loadSymbol(library, curl.multiInit, "curl_multi_init") &&
            loadSymbol(library, curl.multiCleanup, "curl_multi_cleanup") &&
            loadSymbol(library, curl.multiAdd, "curl_multi_add_handle") &&
            loadSymbol(library, curl.multiRemove, "curl_multi_remove_handle") &&
            loadSymbol(library, curl.multiPerform, "curl_multi_perform") &&
            loadSymbol(library, curl.multiPoll, "curl_multi_poll") &&
            loadSymbol(library, curl.multiWakeup, "curl_multi_wakeup") &&
            loadSymbol(library, curl.multiInfoRead, "curl_multi_info_read");
        if (!complete) {
            loadError = "can't load libcurl: a function is missing";
            return;
        }
        // Once, before any handle, as libcurl asks; it is not safe to run on two threads at once.
        globalInit(CURL_GLOBAL_DEFAULT);
    });
    if (!loadError.empty()) return loadError;
    return &curl;
}

}  // namespace nimbril
