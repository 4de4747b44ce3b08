#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include "app/tools/notch_tool.h"

namespace nimbril {

class Clock;

// "tool.cron": explains a cron expression in one sentence and lists its next five runs in the
// chosen zone (the system's or UTC). Live; the answer is worked out at once on the main thread,
// bounded by the five-year search.
class CronTool final : public NotchTool {
public:
    struct Ports {
        const Clock& clock;
    };

    explicit CronTool(const Ports& ports);

    static ToolDescriptor declaration();

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;
    bool runsOnWorker(const std::string& /*action*/) const override { return true; }

    // The whole answer for one expression at `now` (seconds since 1970); no blocks for blank input.
    // An empty locale is the current one. Pure.
    static std::vector<ToolBlock> blocks(std::string_view expression, double now, const icu::TimeZone& zone,
                                         std::string_view locale);

    // One row per run: its day, and its time with how far away it is when that differs from the
    // row above.
    static std::vector<ToolPair> rows(const std::vector<double>& runs, double now, const icu::Calendar& calendar,
                                      std::string_view locale);

    // "Today", "Tomorrow", or the run's short date ("Wed, Jan 15"), with the year when it is not
    // the year of `now`.
    static std::string dayName(double run, double now, const icu::Calendar& calendar, std::string_view locale);

private:
    ToolDescriptor m_descriptor;
    const Clock& m_clock;
};

}  // namespace nimbril
