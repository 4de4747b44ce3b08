#include "app/sources/builtins/system/cpu_watch.h"

namespace nimbril {

std::optional<CPUWatch::Change> CPUWatch::record(double load, double from, double to) {
    if (load > busyThreshold) {
        if (!busySince) busySince = from;
        if (isAlerting) return std::nullopt;
        if (to - *busySince >= sustained) {
            isAlerting = true;
            return Change::Began;
        }
        return std::nullopt;
    }
    // A load between the thresholds keeps an alert on but restarts the busy stretch.
    busySince.reset();
    if (isAlerting && load < calmThreshold) {
        isAlerting = false;
        return Change::Ended;
    }
    return std::nullopt;
}

}  // namespace nimbril
