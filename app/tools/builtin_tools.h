#pragma once

#include <memory>
#include <vector>

#include "app/tools/notch_tool.h"
#include "app/tools/tool_services.h"

namespace nimbril::BuiltinTools {

// The 21 tools built into the application, in their fixed order, made over `services`. A tool
// whose work is not built yet stands as a placeholder with its declaration.
std::vector<std::shared_ptr<NotchTool>> make(const ToolServices& services);

// Their declarations alone, in the same order.
std::vector<ToolDescriptor> descriptors();

}  // namespace nimbril::BuiltinTools
