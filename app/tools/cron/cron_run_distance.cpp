#include "app/tools/cron/cron_run_distance.h"

#include "app/tools/time/relative_time.h"

namespace nimbril::CronRunDistance {

std::string phrase(double run, double now, std::string_view locale) {
    return RelativeTime::phrase(run, now, locale);
}

}  // namespace nimbril::CronRunDistance
