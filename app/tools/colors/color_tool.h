#pragma once

#include <string>
#include <vector>

#include "app/tools/notch_tool.h"

namespace nimbril {

class Pasteboard;

// "Color": a colour typed, pasted or picked from the screen, shown as a swatch and every notation.
// A pick ("picked") is also copied in the person's chosen notation.
class ColorTool final : public NotchTool {
public:
    struct Ports {
        // Without the desktop's clipboard a pick copies nothing.
        Pasteboard& pasteboard;
    };

    explicit ColorTool(const Ports& ports);

    static ToolDescriptor declaration();
    // The answer for a colour text: nothing for a blank one.
    static std::vector<ToolBlock> blocks(const std::string& text);

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;
    // A pick copies to the pasteboard, which lives on the main thread.
    bool runsOnWorker(const std::string& action) const override { return action != "picked"; }

private:
    ToolDescriptor m_descriptor;
    Pasteboard& m_pasteboard;
};

}  // namespace nimbril
