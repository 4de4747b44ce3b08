#include "app/tools/cron/cron_run_distance.h"

#include "app/tools/tool_formatting.h"

namespace nimbril::CronRunDistance {

std::string phrase(double run, double now, std::string_view locale) {
    return ToolFormatting::relative(run, now, locale);
}

}  // namespace nimbril::CronRunDistance
