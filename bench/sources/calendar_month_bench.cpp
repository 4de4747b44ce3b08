// What building the calendar's month card costs with a busy calendar: 500 events in the window
// (timed meetings, some over midnight, and all-day ones over several days), half of them with a
// meeting link in their notes, the selected day holding about a tenth of them.
//   build/bench/calendar_month_bench
#include <benchmark/benchmark.h>

#include <memory>

#include <unicode/timezone.h>

#include "app/platform/calendar/memory_calendar_store.h"
#include "app/sources/builtins/calendar/calendar_month.h"

namespace nimbril {
namespace {

void fillBusy(MemoryCalendarStore& store, double monthStart) {
    for (int i = 0; i < 500; ++i) {
        CalendarEventRecord event;
        event.id = "cal:event-" + std::to_string(i);
        event.title = "Meeting " + std::to_string(i);
        const int day = i % 10 == 0 ? 14 : i % 35;  // one in ten on the selected day
        event.isAllDay = i % 25 == 0;
        event.start = monthStart + day * 86'400.0 + (event.isAllDay ? 0 : 8 * 3600 + (i % 12) * 1800);
        event.end = event.start + (event.isAllDay ? 3 * 86'400.0 : (i % 9 == 0 ? 16 * 3600 : 1800));
        if (i % 2 == 0) event.notes = "Agenda in the doc. Join: https://meet.google.com/abc-defg-hij";
        event.calendarColor = CalendarColor{0.2, 0.5, 0.8};
        store.stored.push_back({event, false});
    }
}

void BM_MonthWith500Events(benchmark::State& state) {
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Europe/Berlin"));
    const Calendar calendar("Europe/Berlin", "en_US");
    const double monthStart = *calendar.startOfDay(2026, 3, 1);
    const double now = monthStart + 14 * 86'400.0 + 12 * 3600;
    MemoryCalendarStore store;
    fillBusy(store, monthStart - 7 * 86'400.0);
    for (auto _ : state) {
        CalendarMonth::View view;
        benchmark::DoNotOptimize(CalendarMonth::build(view, now, calendar, std::nullopt, &store));
    }
    state.counters["events"] =
        static_cast<double>(store.events(monthStart - 7 * 86'400.0, monthStart + 42 * 86'400.0).size());
}
BENCHMARK(BM_MonthWith500Events)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nimbril

BENCHMARK_MAIN();
