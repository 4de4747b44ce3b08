#include "app/platform/calendar/eds_calendar_store.h"
#include "app/platform/modules/module_entry.h"
#include "app/platform/tasks/eds_reminders_backend.h"

// Evolution Data Server's calendar store and task lists, loaded by the program on first use.

NIMBRIL_MODULE_EXPORT nimbril::CalendarStore* nimbril_make_calendar_store(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    return new nimbril::EdsCalendarStore();
}

NIMBRIL_MODULE_EXPORT nimbril::RemindersBackend* nimbril_make_reminders_backend(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    return new nimbril::EdsRemindersBackend();
}
