#pragma once

#include "app/tools/notch_tool.h"

#include <string>
#include <vector>

namespace nimbril {

// What carries out the calls of extension tools: the extension host.
class ExtensionToolRunning {
public:
    virtual ~ExtensionToolRunning() = default;
    virtual void runTool(const std::string& extensionID, const std::string& toolName, const std::string& action,
                         const ToolValues& values, NotchTool::RunDone done) = 0;
    virtual void dropOnTool(const std::string& extensionID, const std::string& toolName, const std::string& action,
                            const std::vector<std::string>& files, NotchTool::DropDone done) = 0;
};

}  // namespace nimbril
