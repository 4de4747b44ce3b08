#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/calendar.h>

#include "app/base/result.h"

namespace nimbril {

// Why a cron expression could not be read: one sentence that says what is wrong and how to mend it.
struct CronFailure {
    std::string message;
    const std::string& description() const { return message; }
    friend bool operator==(const CronFailure&, const CronFailure&) = default;
};

// A standard five-field cron expression (or an "@" macro) as the values each field allows. A plain
// value, usable from any thread.
struct CronExpression {
    std::set<int> minutes;      // 0…59
    std::set<int> hours;        // 0…23
    std::set<int> daysOfMonth;  // 1…31
    std::set<int> months;       // 1…12
    std::set<int> daysOfWeek;   // 0 (Sunday)…6; a 7 typed is kept as 0
    // The field was anything but exactly "*" or "?": when both restrict, either one suffices.
    bool restrictsDayOfMonth = false;
    bool restrictsDayOfWeek = false;
    // "@reboot": no sets, no runs.
    bool isReboot = false;

    // Strict: seconds and year fields, L, W, # and full names are refused.
    static Result<CronExpression, CronFailure> parse(std::string_view text);

    // At most `count` moments (seconds since 1970), ascending, each strictly after `after`, on the
    // wall clock of `calendar`'s zone. Looks at most 1,830 days ahead; a wall time the zone skips
    // is no run.
    std::vector<double> nextRuns(double after, int count, const icu::Calendar& calendar) const;

    friend bool operator==(const CronExpression&, const CronExpression&) = default;
};

}  // namespace nimbril
