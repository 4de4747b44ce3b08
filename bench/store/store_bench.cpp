// The store's cost per update and per publish as the number of live cards grows.
//   build/bench/store_bench --benchmark_counters_tabular=true
#include "app/model/store/vesk_store.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/base/icu_calendar.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace nimbril {
namespace {

constexpr double kStart = 1736330400.0;

VeskPayload cardPayload(int index, std::int64_t seq, int round) {
    VeskPayload payload;
    payload.id = "bench/card-" + std::to_string(index);
    payload.seq = seq;
    // Every fourth round moves the card between the running and idle groups of the order.
    payload.state = (round / 4) % 2 == 0 ? VeskState::Running : VeskState::Idle;
    payload.title = "Card " + std::to_string(index);
    payload.subtitle = "Update " + std::to_string(round);
    ListContent list;
    for (int i = 0; i < 3; ++i) {
        ListItem item;
        item.id = "item-" + std::to_string(i);
        item.title = "Entry " + std::to_string(i);
        item.state = VeskState::Running;
        list.items.push_back(item);
    }
    payload.content = list;
    return payload;
}

struct Bench {
    explicit Bench(int cards) {
        for (int i = 0; i < cards; ++i) {
            store.receive(VeskUpdate{cardPayload(i, 1, 0)}, i == 0 ? muted : source);
            clock.advance(0.001);
        }
    }
    ManualClock clock{kStart};
    ManualScheduler scheduler{clock};
    VeskStore store{clock, scheduler, makeCalendar("UTC")};
    VeskSource source{"builtin.bench", "Bench", std::nullopt, std::nullopt};
    VeskSource muted{"builtin.muted", "Muted", std::nullopt, std::nullopt};
};

// One accepted update of a live card, spread round-robin over all cards; each is applied
// at once (a second has passed) and changes what the card shows, so every one publishes.
void BM_Receive(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    Bench bench(cards);
    // Payloads are built ahead so the figure is the store's work, not the producer's.
    constexpr int kRounds = 16;
    std::vector<VeskPayload> payloads;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < cards; ++i) payloads.push_back(cardPayload(i, 0, round + 1));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        bench.clock.advance(1.01);
        const VeskPayload& payload = payloads[next];
        bench.store.receive(VeskUpdate{payload}, bench.source);
        next = (next + 1) % payloads.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Receive)->Arg(10)->Arg(100)->Arg(500);

// An update that changes only seq: no publish, just the comparison and the replanning.
void BM_ReceiveUnchanged(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    Bench bench(cards);
    std::vector<VeskPayload> payloads;
    for (int i = 0; i < cards; ++i) payloads.push_back(cardPayload(i, 0, 0));
    std::size_t next = 0;
    for (auto _ : state) {
        bench.clock.advance(1.01);
        bench.store.receive(VeskUpdate{payloads[next]}, next == 0 ? bench.muted : bench.source);
        next = (next + 1) % payloads.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReceiveUnchanged)->Arg(10)->Arg(100)->Arg(500);

// A publish of the whole list: muting a source re-sorts every held card and replaces the
// published list.
void BM_Publish(benchmark::State& state) {
    Bench bench(static_cast<int>(state.range(0)));
    bool muted = false;
    for (auto _ : state) {
        muted = !muted;
        bench.store.setMutedSources(muted ? std::set<std::string>{"builtin.muted"} : std::set<std::string>{});
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Publish)->Arg(10)->Arg(100)->Arg(500);

}  // namespace
}  // namespace nimbril

BENCHMARK_MAIN();
