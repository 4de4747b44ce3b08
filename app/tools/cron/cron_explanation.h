#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/cron/cron_expression.h"

// One English sentence for a cron expression ("At 9:00 AM, Monday to Friday"). The connecting
// words are fixed English and lists are joined the United States way; clock times, ordinals and
// weekday and month names follow the given locale (empty: the current one). Any thread.
namespace nimbril::CronExplanation {

std::string sentence(const CronExpression& expression, std::string_view locale = {});

// The step s when the sorted `values` are exactly low, low+s, … (not beyond high) with s ≥ 2.
std::optional<int> step(const std::set<int>& values, int low, int high);
// "A", "A and B", "A, B, and C".
std::string list(const std::vector<std::string>& items);
// "midnight", "noon", or the locale's short time of a wall clock ("9:30 AM"), never shifted by a
// zone's rules, with plain spaces.
std::string clock(int hour, int minute, std::string_view locale = {});
// "1st", "22nd" in English; the plain number when the locale has no ordinal format.
std::string ordinal(int number, std::string_view locale = {});

}  // namespace nimbril::CronExplanation
