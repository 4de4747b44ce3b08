#pragma once

#include <string>
#include <string_view>

namespace nimbril::CronRunDistance {

// How far a run lies from now, in words ("in 3 hours"), as the time tools word distances.
std::string phrase(double run, double now, std::string_view locale);

}  // namespace nimbril::CronRunDistance
