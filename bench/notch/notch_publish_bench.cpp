// Every store publication reaches the notch: the card list's rows follow it and the arrangement
// is computed again for the ear and panel models. This runs on every change of every card, so
// it must stay well under a millisecond at a hundred cards and grow no faster than the cards.
#include <benchmark/benchmark.h>

#include "app/base/icu_calendar.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/arrangement_models.h"
#include "app/notch/notch_data.h"
#include "app/notch/vesk_list_model.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/tools/tool_registry.h"
#include "tests/support/notch_data_wiring.h"

namespace nimbril {
namespace {

constexpr int kSources = 40;

std::string sourceOf(int card) { return "source." + std::to_string(card % kSources); }

VeskPayload payload(int card, std::int64_t seq, const std::string& title) {
    static constexpr VeskState states[] = {VeskState::Idle,    VeskState::Running, VeskState::Attention,
                                           VeskState::Stalled, VeskState::Success, VeskState::Failure};
    VeskPayload made;
    made.id = sourceOf(card) + "/" + std::to_string(card);
    made.seq = seq;
    made.state = states[card % std::size(states)];
    made.title = title;
    made.content = StatContent{};
    return made;
}

// Both ears full and every source in the panel, in every size.
NotchLayout fullLayout() {
    NotchLayout layout;
    for (int i = 0; i < 5; ++i) {
        layout.left.push_back({"source." + std::to_string(i), EarRule::Always});
        layout.right.push_back({"source." + std::to_string(5 + i), EarRule::WhenActive});
    }
    const PanelSize sizes[] = {PanelSize::Row, PanelSize::Tile, PanelSize::Card};
    for (int i = 10; i < kSources; ++i) layout.panel.push_back({"source." + std::to_string(i), sizes[i % 3]});
    return layout;
}

void BM_PublishThroughTheNotch(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    ManualClock clock(1'700'000'000);
    ManualScheduler scheduler(clock);
    VeskStore store(clock, scheduler, makeCalendar("UTC", "en_GB"));
    LayoutStore layouts(std::nullopt, fullLayout);
    ToolRegistry tools;
    NotchDataWiring dataWiring;
    NotchData data{dataWiring.over(store, layouts, tools)};
    VeskListModel list(store);
    ArrangementModels arrangement(data);

    std::int64_t seq = 0;
    for (int card = 0; card < cards; ++card)
        store.receive(VeskUpdate{payload(card, ++seq, "Card")}, VeskSource{sourceOf(card), sourceOf(card), {}, {}});
    int next = 0;
    for (auto _ : state) {
        // Past the once-a-second limit, so the update publishes at once and redraws its card.
        scheduler.advance(1.1);
        const int card = next++ % cards;
        store.receive(VeskUpdate{payload(card, ++seq, "Card " + std::to_string(seq))},
                      VeskSource{sourceOf(card), sourceOf(card), {}, {}});
    }
    benchmark::DoNotOptimize(list.rowCount());
    benchmark::DoNotOptimize(arrangement.panel()->rowCount());
}
BENCHMARK(BM_PublishThroughTheNotch)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nimbril

BENCHMARK_MAIN();
