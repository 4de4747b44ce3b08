#include "app/gallery/gallery_moment.h"

#include <memory>

#include "app/base/icu_calendar.h"

namespace nimbril::GalleryMoment {

double shown() {
    // 09:41 on 25 September 2025 in UTC, for a machine where ICU builds no calendar.
    constexpr double kInUniversalTime = 1758793260;
    const std::unique_ptr<icu::Calendar> calendar = makeCalendar();
    if (!calendar) return kInUniversalTime;
    UErrorCode status = U_ZERO_ERROR;
    calendar->clear();
    calendar->set(2025, UCAL_SEPTEMBER, 25, 9, 41, 0);
    const double at = calendar->getTime(status);
    return U_SUCCESS(status) ? fromUDate(at) : kInUniversalTime;
}

}  // namespace nimbril::GalleryMoment
