#include "app/platform/modules/module_loader.h"

#include <dlfcn.h>

#include <mutex>

#include "app/platform/log.h"
#include "app/platform/modules/module_host.h"

namespace nimbril {
namespace {

void logFromModule(int level, const char* category, const char* message) {
    const int clamped = level < 0 ? 0 : level > 3 ? 3 : level;
    log(static_cast<LogLevel>(clamped), category ? category : "", message ? message : "");
}

}  // namespace

const ModuleHost& programModuleHost() {
    static const ModuleHost host{&logFromModule, logIdentity()};
    return host;
}

std::filesystem::path modulesFolder() {
    std::error_code ignored;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return program.parent_path().parent_path() / "lib" / "nimbril";
}

Result<void*, std::string> loadModuleSymbol(const std::filesystem::path& folder, std::string_view name,
                                            const char* symbol) {
    const std::filesystem::path file = folder / (std::string(name) + ".so");
    // dlerror's text is process-wide; the lock keeps one caller's message its own.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // Bound now, so a module missing one of its libraries' symbols fails here and not mid-call;
    // local, so its symbols never stand in for another module's.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        return std::string("The module " + std::string(name) + " can’t be loaded from " + file.string() + ": " +
                           (reason ? reason : "unknown error"));
    }
    dlerror();
    void* found = dlsym(handle, symbol);
    if (const char* reason = dlerror(); reason || !found)
        return std::string("The module " + std::string(name) + " has no " + symbol + ": " +
                           (reason ? reason : "null symbol"));
    return found;
}

}  // namespace nimbril
