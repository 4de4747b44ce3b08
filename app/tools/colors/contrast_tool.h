#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/notch_tool.h"

namespace nimbril {

// "Contrast": the WCAG ratio with its four levels and the APCA contrast of a text colour on a
// background, with a button that swaps the two.
class ContrastTool final : public NotchTool {
public:
    ContrastTool();

    static ToolDescriptor declaration();
    static std::vector<ToolBlock> blocks(const std::string& foreground, const std::string& background);
    // |Lc| to one decimal in `locale`'s digits (empty: the current locale), "−" before a negative.
    static std::string apcaText(double lc, std::string_view locale = {});

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;
    bool runsOnWorker(const std::string& /*action*/) const override { return true; }
    std::optional<ToolValues> revise(const ToolValues& values, const ToolTrigger& trigger) override;

private:
    ToolDescriptor m_descriptor;
};

}  // namespace nimbril
