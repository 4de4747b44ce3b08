#pragma once

#include <string>

#include "app/platform/log.h"
#include "app/platform/modules/module_host.h"

// For a module's own source: the one symbol it exports, and its log sent to the program's.
#define NIMBRIL_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace nimbril {

// The module's log lines go to the host's sink from now on. The host outlives the module's use.
inline void adoptModuleHost(const ModuleHost& host) {
    if (host.logIdentity == logIdentity()) return;
    auto* forward = host.log;
    setLogSink([forward](const LogRecord& record) {
        forward(static_cast<int>(record.level), record.category.c_str(), record.message.c_str());
    });
}

}  // namespace nimbril
