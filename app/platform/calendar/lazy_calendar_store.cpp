#include "app/platform/calendar/lazy_calendar_store.h"

#include "app/platform/modules/module_host.h"

namespace nimbril {
namespace {

using MakeCalendarStore = CalendarStore* (*)(const ModuleHost*);

}  // namespace

LazyCalendarStore::LazyCalendarStore(std::filesystem::path modules, EdsAvailability& dataServer)
    : m_store(
          std::move(modules), "nimbril-evolution", "nimbril_make_calendar_store",
          [](void* factory) {
              return std::unique_ptr<CalendarStore>(reinterpret_cast<MakeCalendarStore>(factory)(&programModuleHost()));
          }),
      m_gate(dataServer, [this] { changed(); }) {}

CalendarStore* LazyCalendarStore::store() const {
    if (!m_gate.mayLoad()) return nullptr;
    CalendarStore* loaded = m_store.get();
    if (loaded && !m_forwarding) {
        m_forwarding = true;
        auto* self = const_cast<LazyCalendarStore*>(this);
        m_changes = loaded->subscribe([self] { self->changed(); });
    }
    return loaded;
}

void LazyCalendarStore::requestAccess(std::function<void()> done) {
    if (CalendarStore* loaded = store()) return loaded->requestAccess(std::move(done));
    if (done) done();
}

bool LazyCalendarStore::hasAnswered() const {
    const CalendarStore* loaded = store();
    return !loaded || loaded->hasAnswered();
}

std::vector<CalendarSourceKind> LazyCalendarStore::sourceKinds() const {
    if (const CalendarStore* loaded = store()) return loaded->sourceKinds();
    return {};
}

std::vector<std::string> LazyCalendarStore::eventCalendars() const {
    if (const CalendarStore* loaded = store()) return loaded->eventCalendars();
    return {};
}

std::vector<CalendarEventRecord> LazyCalendarStore::events(double from, double to) const {
    if (const CalendarStore* loaded = store()) return loaded->events(from, to);
    return {};
}

std::optional<bool> LazyCalendarStore::repeats(std::string_view id) const {
    if (const CalendarStore* loaded = store()) return loaded->repeats(id);
    return std::nullopt;
}

}  // namespace nimbril
