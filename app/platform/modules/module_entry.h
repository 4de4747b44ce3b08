#pragma once

#include <memory>
#include <string>

#include "app/platform/log.h"
#include "app/platform/modules/module_host.h"

// For a module's own source: the one symbol it exports, and its log sent to the program's.
#define NIMBRIL_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace nimbril {

// The module's log lines go to the host's sink from now on. The host outlives the module's use.
// In a build of shared libraries the module's log is the program's own, so a line handed to the
// host comes back here: it goes on to the sink that was there before, not round again.
inline void adoptModuleHost(const ModuleHost& host) {
    if (host.logIdentity == logIdentity()) return;
    auto* forward = host.log;
    auto before = std::make_shared<LogSink>();
    *before = setLogSink([forward, before](const LogRecord& record) {
        thread_local bool forwarding = false;
        if (forwarding) {
            if (*before) (*before)(record);
            return;
        }
        forwarding = true;
        forward(static_cast<int>(record.level), record.category.c_str(), record.message.c_str());
        forwarding = false;
    });
}

}  // namespace nimbril
