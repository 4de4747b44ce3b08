#include "app/platform/system_events/host_time_zone.h"

#include <ctime>
#include <memory>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace nimbril {

bool adoptHostTimeZone() {
    ::tzset();
    std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    if (!host) return false;
    const std::unique_ptr<icu::TimeZone> current(icu::TimeZone::createDefault());
    icu::UnicodeString hostID, currentID;
    if (current && host->getID(hostID) == current->getID(currentID)) return false;
    icu::TimeZone::adoptDefault(host.release());
    return true;
}

}  // namespace nimbril
