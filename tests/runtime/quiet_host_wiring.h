#pragma once
// Every callback of an extension host connected to nothing, as a test that does not look at
// them needs: the host stops a debug build when it calls one that nobody connected.

#include "app/runtime/extension_host.h"

namespace nimbril::testing {

inline void wireQuietly(ExtensionHost& host) {
    host.onHookEvent = [](const std::string&) {};
    host.onToolsChange = [](const std::vector<ExtensionTool>&) {};
    host.onNotify = [](const std::string&, const std::optional<std::string>&) {};
    host.workingHours = [] { return WorkingHours{}; };
    host.onOpenWebPage = [] {};
}

}  // namespace nimbril::testing
