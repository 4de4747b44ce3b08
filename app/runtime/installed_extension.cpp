#include "app/runtime/installed_extension.h"

namespace nimbril {

void InstalledExtension::recordCPU(double totalMilliseconds, double at) {
    if (!cpuSamples.empty() && cpuSamples.back().totalMilliseconds > totalMilliseconds) cpuSamples.clear();
    cpuSamples.push_back({at, totalMilliseconds});
    const double cutoff = at - kCPUWindowSeconds;
    std::size_t drop = 0;
    while (cpuSamples.size() - drop >= 2 && cpuSamples[drop + 1].at <= cutoff) ++drop;
    cpuSamples.erase(cpuSamples.begin(), cpuSamples.begin() + static_cast<std::ptrdiff_t>(drop));
    const double baseline = cpuSamples.front().at <= cutoff ? cpuSamples.front().totalMilliseconds : 0;
    cpuMillisecondsLastHour = totalMilliseconds - baseline;
}

std::string_view name(InstalledExtension::Origin origin) {
    return origin == InstalledExtension::Origin::bundled ? "bundled" : "user";
}

}  // namespace nimbril
