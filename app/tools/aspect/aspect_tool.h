#pragma once

#include <string>
#include <vector>

#include "app/tools/aspect/aspect_ratio.h"
#include "app/tools/notch_tool.h"

namespace nimbril {

// "Aspect": names a size's ratio in lowest terms, recognises well-known ratios and screen sizes,
// and scales the size to a new width or height without distorting it.
class AspectTool final : public NotchTool {
public:
    static constexpr const char* kUnreadable = "Enter a width and height, like 1920 and 1080";

    AspectTool();

    static ToolDescriptor declaration();
    static ToolBlock headline(const AspectRatio::Size& size);
    // The answer for the four fields: nothing while one of width and height is still to be typed,
    // a warning when they do not read as a size.
    static std::vector<ToolBlock> blocks(const std::string& width, const std::string& height,
                                         const std::string& newWidth, const std::string& newHeight);

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;
    bool runsOnWorker(const std::string& /*action*/) const override { return true; }

private:
    ToolDescriptor m_descriptor;
};

}  // namespace nimbril
