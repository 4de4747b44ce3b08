#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/notch_tool.h"
#include "app/tools/time/time_reading.h"

namespace nimbril {

class Clock;

// "tool.timestamp": reads one time text (a Unix number, ISO 8601, an HTTP date, an English
// phrase or "now") and shows the moment in the person's zone, how far it is from now, which form
// it was read as, and the moment in UTC, ISO 8601, Unix seconds and milliseconds. "Now" puts the
// current whole seconds into the field. Keeps no state between runs.
class TimestampTool final : public NotchTool {
public:
    struct Ports {
        const Clock& clock;
    };

    explicit TimestampTool(const Ports& ports);

    static ToolDescriptor declaration();

    // The answer for one text at `now`, in `timeZone` and `locale` (empty: the current ones).
    static std::vector<ToolBlock> blocks(std::string_view text, double now, std::string_view timeZone,
                                         std::string_view locale);
    // "Unix seconds", "ISO 8601", "an HTTP date", …: what the heading says the text was read as.
    static std::string formName(TimeReading::Form form);

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;
    bool runsOnWorker(const std::string& /*action*/) const override { return true; }
    std::optional<ToolValues> revise(const ToolValues& values, const ToolTrigger& trigger) override;

private:
    double now() const;

    ToolDescriptor m_descriptor;
    const Clock& m_clock;
};

}  // namespace nimbril
