#pragma once

#include "app/tools/tool_spec.h"

#include <string>

namespace nimbril {

// A tool an extension offers, as the tool registry lists it: the spec's id is
// "<extension id>/<tool id>", and `name` is the tool's own id that calls carry.
struct ExtensionTool {
    ToolSpec spec;
    std::string extensionID;
    std::string name;

    friend bool operator==(const ExtensionTool&, const ExtensionTool&) = default;
};

}  // namespace nimbril
