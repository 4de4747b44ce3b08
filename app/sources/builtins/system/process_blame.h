#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/platform/system_load/system_load.h"

namespace nimbril {

// Which app to blame when the processor or memory runs hot, from process snapshots.
namespace ProcessBlame {

// The share of processor time an app must have had to be named.
inline constexpr double kMinimumCPUShare = 0.3;

using Entry = std::pair<std::string, double>;  // an app's name and its value

// The app an executable belongs to: the outermost component ending in ".app" without that
// ending (so helpers inside an app's bundle count as the app), else the file name; a path
// without components is its own name.
std::string appName(std::string_view path);

// One entry per name with the values of equal names added, largest first, equal values by
// name in ascending order.
std::vector<Entry> ranked(const std::vector<Entry>& entries);

// The app with the largest share of the processor time used between two snapshots, when that
// share is at least `minimumShare`. Processes in only one snapshot, and those whose time went
// down (a reused id), are left out.
std::optional<std::string> cpuLeader(const ProcessSnapshot& before, const ProcessSnapshot& after,
                                     double minimumShare = kMinimumCPUShare);

// The app with the largest resident memory, whatever its share.
std::optional<std::string> memoryLeader(const ProcessSnapshot& snapshot);

}  // namespace ProcessBlame
}  // namespace nimbril
