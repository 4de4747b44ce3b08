#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "app/platform/log.h"
#include "app/platform/modules/module_loader.h"

namespace nimbril {

// A port whose implementation lives in a module, loaded on the first call that needs it, so the
// program neither links nor maps the module's libraries until then. `make` turns the module's
// factory symbol into the implementation. When the module cannot be loaded the reason is logged
// once and `get` answers null from then on, which the proxy turns into the port's own failures.
// Safe to call from any thread.
template <class Port>
class ModulePort {
public:
    using Make = std::function<std::unique_ptr<Port>(void* factory)>;

    ModulePort(std::filesystem::path folder, std::string module, std::string symbol, Make make)
        : m_folder(std::move(folder)),
          m_module(std::move(module)),
          m_symbol(std::move(symbol)),
          m_make(std::move(make)) {}

    Port* get() const {
        std::call_once(m_once, [this] {
            auto factory = loadModuleSymbol(m_folder, m_module, m_symbol.c_str());
            if (!factory.ok()) {
                logError("app.nimbril.mac.platform", factory.error());
                return;
            }
            m_port = m_make(*factory);
            if (!m_port) logError("app.nimbril.mac.platform", "The module " + m_module + " made nothing.");
            m_loaded.store(m_port.get(), std::memory_order_release);
        });
        return m_port.get();
    }

    // The implementation an earlier `get` loaded, else null; never loads. For calls that have
    // nothing to do until something was opened (a release, a question whether it runs).
    Port* loaded() const { return m_loaded.load(std::memory_order_acquire); }

private:
    std::filesystem::path m_folder;
    std::string m_module;
    std::string m_symbol;
    Make m_make;
    mutable std::once_flag m_once;
    mutable std::unique_ptr<Port> m_port;
    mutable std::atomic<Port*> m_loaded = nullptr;
};

}  // namespace nimbril
