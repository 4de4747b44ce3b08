#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/json/json_node.h"
#include "app/tools/notch_tool.h"

namespace nimbril {

class Clock;

// How time claims are written: in which language and zone, and measured from when.
struct JWTDates {
    std::string locale;
    std::string timeZone;
    double now = 0;

    // The moment's abbreviated date and short time, " · ", and how far it is from `now`.
    std::string describe(double seconds) const;
};

// "tool.jwt": shows a pasted token's header and claims as tables, time claims as dates, with a
// status line that says whether it has expired or is not valid yet. The signature is shown,
// never checked. Keeps no state between runs.
class JWTTool final : public NotchTool {
public:
    struct Ports {
        const Clock& clock;
    };

    explicit JWTTool(const Ports& ports);

    static ToolDescriptor declaration();

    // One row per member of an object (time claims as dates when `dates` is given), or one
    // "Value" row for anything else.
    static std::vector<ToolPair> rows(const JSONNode& node, const std::optional<JWTDates>& dates);
    // The whole answer for a pasted text; no blocks for blank text.
    static std::vector<ToolBlock> blocks(std::string_view text, double now, std::string_view locale,
                                         std::string_view timeZone);

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;
    bool runsOnWorker(const std::string& /*action*/) const override { return true; }

private:
    ToolDescriptor m_descriptor;
    const Clock& m_clock;
};

}  // namespace nimbril
