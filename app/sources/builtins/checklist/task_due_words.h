#pragma once

#include <string>

#include "app/model/calendar.h"

namespace nimbril {

// The subtitle of a task with a due date at `now`: "Due today" (also once its time has passed),
// "Due tomorrow", "Overdue", or "Due " and the abbreviated month and day in the person's locale.
std::string taskDueWords(double due, double now, const Calendar& calendar);

}  // namespace nimbril
