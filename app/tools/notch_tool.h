#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/base/result.h"
#include "app/tools/tool_block.h"
#include "app/tools/tool_error.h"
#include "app/tools/tool_result.h"
#include "app/tools/tool_descriptor.h"
#include "app/tools/tool_values.h"

namespace nimbril {

// What every tool offers the notch: its declaration, a run of one of its actions over the form's
// values, and a drop of files on one of its drop actions. Answers arrive through `done`, once,
// on the main thread.
class NotchTool {
public:
    using RunDone = std::function<void(Result<std::vector<ToolBlock>, ToolError>)>;
    using DropDone = std::function<void(Result<ToolResult, ToolError>)>;

    virtual ~NotchTool() = default;

    virtual const ToolDescriptor& descriptor() const = 0;
    virtual void run(const std::string& action, const ToolValues& values, RunDone done) = 0;
    virtual void performDrop(const std::string& /*action*/, const std::vector<std::string>& /*files*/, DropDone done) {
        done(ToolError::unsupported());
    }
};

}  // namespace nimbril
