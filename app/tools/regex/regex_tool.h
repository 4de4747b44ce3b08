#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "app/tools/notch_tool.h"
#include "app/tools/regex/regex_tester.h"

namespace nimbril {

class BackgroundWork;

// "tool.regex": a pattern, three switches and a text; answers the count, the text with every
// match marked and a table of the first 20 matches with their groups. Live; the search runs on
// BackgroundWork so a slow pattern never holds up the notch.
class RegexTool final : public NotchTool {
public:
    struct Ports {
        // Where the answer is worked out; work run inline answers at once, on the caller's thread.
        BackgroundWork& background;
    };

    explicit RegexTool(const Ports& ports);

    static ToolDescriptor declaration();

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;

    // The whole answer; nothing for an empty pattern. Pure but for the search's one-second guard.
    static std::vector<ToolBlock> blocks(std::string_view pattern, RegexTester::Flags flags, std::string_view text);

private:
    // The same, ending early with no blocks once `stopped` answers true.
    static std::vector<ToolBlock> blocks(std::string_view pattern, RegexTester::Flags flags, std::string_view text,
                                         const std::function<bool()>& stopped);

    ToolDescriptor m_descriptor;
    BackgroundWork& m_background;
};

}  // namespace nimbril
