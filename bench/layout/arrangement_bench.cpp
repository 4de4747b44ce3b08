// The arrangement is rebuilt on every store publish and every read of the notch's data, and the
// panel units on every drawing of the open panel: both must stay cheap at a few hundred cards.
#include "app/layout/arrangement.h"
#include "app/notch/panel_unit.h"
#include "tests/layout/vesk_fixtures.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace nimbril {
namespace {

constexpr int kSources = 40;

// Cards spread over kSources sources in every live state, sorted as the store publishes them.
std::vector<VeskPtr> makeCards(int count) {
    static constexpr VeskState states[] = {VeskState::Idle,    VeskState::Running, VeskState::Attention,
                                           VeskState::Stalled, VeskState::Success, VeskState::Failure,
                                           VeskState::Idle,    VeskState::Offline, VeskState::Empty};
    std::vector<VeskPtr> cards;
    for (int i = 0; i < count; ++i) {
        std::string source = "source." + std::to_string(i % kSources);
        fixtures::CardBuilder builder = fixtures::card(source + "/" + std::to_string(i), source);
        builder.state(states[i % std::size(states)])
            .changedAt(1000.0 + i)
            .arrival(i)
            .acknowledged(i % 7 == 0)
            .title(i % 5 == 0 ? "Usage" : "Card " + std::to_string(i))
            .sourceTitle("Source " + std::to_string(i % kSources));
        if (i % 11 == 0) builder.content(fixtures::media());
        cards.push_back(builder);
    }
    std::stable_sort(cards.begin(), cards.end(),
                     [](const VeskPtr& a, const VeskPtr& b) { return comesBefore(*a, *b); });
    return cards;
}

// Both ears full, every source in the panel in every size, some single-card keys and hiding.
NotchLayout fullLayout() {
    NotchLayout layout;
    const EarRule rules[] = {EarRule::Always, EarRule::WhenActive, EarRule::Alerts};
    for (int i = 0; i < 5; ++i) {
        layout.left.push_back({"source." + std::to_string(i), rules[i % 3]});
        layout.right.push_back({"source." + std::to_string(5 + i), rules[(i + 1) % 3]});
    }
    const PanelSize sizes[] = {PanelSize::Row, PanelSize::Tile, PanelSize::Card};
    for (int i = 0; i < kSources - 4; ++i) {
        std::string source = "source." + std::to_string(i);
        layout.panel.push_back({source, sizes[i % 3], {source + "/" + std::to_string(i + kSources)}});
    }
    layout.panel.push_back({"source.1/1"});
    layout.panel.push_back({"setup.pending"});
    layout.tools = {"tool.image", "tool.pdf", "tool.json", "tool.http", "tool.color", "tool.qr"};
    return layout;
}

std::optional<VeskSource> describe(const std::string& key) { return VeskSource{key, key, {}, {}}; }

void BM_Arrangement(benchmark::State& state) {
    const std::vector<VeskPtr> cards = makeCards(static_cast<int>(state.range(0)));
    const NotchLayout layout = fullLayout();
    const std::unordered_set<std::string> needsSetup{"setup.pending"};
    for (auto _ : state) {
        Arrangement arrangement(layout, cards, needsSetup, describe, 3);
        benchmark::DoNotOptimize(arrangement);
    }
}
BENCHMARK(BM_Arrangement)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_ArrangementAndPanelUnits(benchmark::State& state) {
    const std::vector<VeskPtr> cards = makeCards(static_cast<int>(state.range(0)));
    const NotchLayout layout = fullLayout();
    const std::unordered_set<std::string> needsSetup{"setup.pending"};
    for (auto _ : state) {
        Arrangement arrangement(layout, cards, needsSetup, describe, 3);
        std::vector<PanelUnit> units = PanelUnit::build(arrangement);
        benchmark::DoNotOptimize(units);
    }
}
BENCHMARK(BM_ArrangementAndPanelUnits)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nimbril

BENCHMARK_MAIN();
