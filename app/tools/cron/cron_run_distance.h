#pragma once

#include <string>
#include <string_view>

namespace nimbril::CronRunDistance {

// How far a run lies from now, in words ("in 3 hours"). Kept apart so the cron tool can take the
// shared relative-time phrase of the time tools when that lands, without touching its rows.
std::string phrase(double run, double now, std::string_view locale);

}  // namespace nimbril::CronRunDistance
