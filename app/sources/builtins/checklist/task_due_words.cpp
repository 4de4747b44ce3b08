#include "app/sources/builtins/checklist/task_due_words.h"

#include "app/design/formatting.h"

namespace nimbril {

std::string taskDueWords(double due, double now, const Calendar& calendar) {
    if (calendar.isSameDay(due, now)) return "Due today";
    if (const auto tomorrow = calendar.addingDays(now, 1); tomorrow && calendar.isSameDay(due, *tomorrow))
        return "Due tomorrow";
    if (due < now) return "Overdue";
    return "Due " + Formatting::withSkeleton(due, "MMMd", calendar.timeZoneId(), calendar.localeId());
}

}  // namespace nimbril
