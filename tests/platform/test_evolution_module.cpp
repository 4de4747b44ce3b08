// Stands in for the data server's module in the lazy ports' tests: in-memory stores with one
// calendar and one task list, and a way to make them report a change.
#include "app/platform/calendar/memory_calendar_store.h"
#include "app/platform/modules/module_entry.h"
#include "app/platform/tasks/memory_reminders_backend.h"

namespace {

nimbril::MemoryCalendarStore* lastStore = nullptr;
nimbril::MemoryRemindersBackend* lastBackend = nullptr;

}  // namespace

NIMBRIL_MODULE_EXPORT nimbril::CalendarStore* nimbril_make_calendar_store(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    auto* store = new nimbril::MemoryCalendarStore();
    store->calendars = {"Work"};
    store->kinds = {nimbril::CalendarSourceKind::calDAV};
    lastStore = store;
    return store;
}

NIMBRIL_MODULE_EXPORT nimbril::RemindersBackend* nimbril_make_reminders_backend(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    auto* backend = new nimbril::MemoryRemindersBackend();
    backend->taskLists = {{"list-1", "Errands"}};
    lastBackend = backend;
    return backend;
}

// Both made stores report a change, as the data server's do when a calendar or list changes.
NIMBRIL_MODULE_EXPORT void nimbril_test_report_changes() {
    if (lastStore) lastStore->notifyChange();
    if (lastBackend) lastBackend->notifyChange();
}
