// Every store publish reaches each notch's view model, which recomputes its presentation (the
// arrangement of the cards into ears and panel when nothing peeks), its size, screen rectangle
// and ear widths. This must stay well under a millisecond at a hundred cards.
//   build/bench/notch_bench
#include "app/base/icu_calendar.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/subscription.h"

#include <unicode/calendar.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace nimbril {
namespace {

constexpr double kStart = 1736330400.0;
constexpr int kSources = 40;

std::string sourceID(int index) { return "bench." + std::to_string(index % kSources); }

// A stat card whose value and state change with every round, so each update publishes and
// every fourth round moves the card between the running and idle groups of the order.
VeskPayload cardPayload(int index, int round) {
    VeskPayload payload;
    payload.id = sourceID(index) + "/card-" + std::to_string(index);
    payload.state = (round / 4) % 2 == 0 ? VeskState::Running : VeskState::Idle;
    payload.title = "Card " + std::to_string(index);
    payload.content = StatContent{TypedValue::number(index * 100.0 + round), {}, {}, {}, {}};
    return payload;
}

// Both ears full, every other source in the panel in every size.
NotchLayout fullLayout() {
    NotchLayout layout;
    const EarRule rules[] = {EarRule::Always, EarRule::WhenActive, EarRule::Alerts};
    for (int i = 0; i < 5; ++i) {
        layout.left.push_back({sourceID(i), rules[i % 3]});
        layout.right.push_back({sourceID(5 + i), rules[(i + 1) % 3]});
    }
    const PanelSize sizes[] = {PanelSize::Row, PanelSize::Tile, PanelSize::Card};
    for (int i = 10; i < kSources; ++i) layout.panel.push_back({sourceID(i), sizes[i % 3]});
    return layout;
}

// The notch's shared data as it will be: the arrangement computed afresh on every read.
class ArrangedContent final : public NotchContent {
public:
    ArrangedContent(const VeskStore& store, NotchLayout layout) : m_store(store), m_layout(std::move(layout)) {}
    const VeskStore& store() const override { return m_store; }
    Arrangement arrangement() const override {
        return Arrangement(
            m_layout, m_store.vesks(), {},
            [](const std::string& key) -> std::optional<VeskSource> {
                return VeskSource{key, key, std::nullopt, std::nullopt};
            },
            3);
    }

private:
    const VeskStore& m_store;
    NotchLayout m_layout;
};

struct Bench {
    explicit Bench(int cards) {
        // Nothing peeks, so every refresh arranges the cards.
        store.setPeekEnabled(false);
        for (int i = 0; i < cards; ++i) {
            store.receive(VeskUpdate{cardPayload(i, 0)}, source(i));
            clock.advance(0.001);
        }
        model.setContent(&content);
        model.measuredEar(LayoutSide::Left, 96, {"left"});
        model.measuredEar(LayoutSide::Right, 120, {"right"});
        storeWatch = store.observe([this](const VeskStore::Change& change) {
            if (change.property == VeskStore::Property::vesks) model.contentChanged();
        });
    }
    static VeskSource source(int index) { return {sourceID(index), "Bench", std::nullopt, std::nullopt}; }

    ManualClock clock{kStart};
    ManualScheduler scheduler{clock};
    VeskStore store{clock, scheduler, makeCalendar("UTC")};
    ArrangedContent content{store, fullLayout()};
    NotchViewModel model{NotchGeometry{{0, 0, 1920, 1080}, {0, 24}, false}, scheduler};
    Subscription storeWatch;
};

// One accepted update of a live card, round-robin over all cards, published and carried
// through the view model.
void BM_PublishThroughViewModel(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    Bench bench(cards);
    constexpr int kRounds = 16;
    std::vector<VeskPayload> payloads;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < cards; ++i) payloads.push_back(cardPayload(i, round + 1));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        bench.clock.advance(1.01);
        bench.store.receive(VeskUpdate{payloads[next]}, Bench::source(static_cast<int>(next % cards)));
        next = (next + 1) % payloads.size();
        benchmark::DoNotOptimize(bench.model.sizeNow());
    }
    if (bench.model.presentationName() != "compact") state.SkipWithError("the ears show no chips");
    state.SetComplexityN(cards);
}
BENCHMARK(BM_PublishThroughViewModel)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond)->Complexity();

// The view model's share alone: presentation, size, screen rectangle and ear widths for the
// cards as they are.
void BM_ViewModelRefresh(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    Bench bench(cards);
    for (auto _ : state) {
        bench.model.contentChanged();
        benchmark::DoNotOptimize(bench.model.screenRectNow());
    }
    state.SetComplexityN(cards);
}
BENCHMARK(BM_ViewModelRefresh)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
}  // namespace nimbril

BENCHMARK_MAIN();
