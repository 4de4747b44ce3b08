// Every pointer move on the desktop reaches each notch's hover logic. Far from the notch a move
// must cost no more than a rectangle test; over the open panel, where every move is evaluated in
// full (the outline, the input, the menu-bar descent and the delay), one should stay well under a
// microsecond.
//   build/bench/pointer_move_bench
#include "tests/notch/fake_notch_window.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace nimbril {
namespace {

// A path of small moves, as a mouse reports them: 64 points, 3 apart, across and back.
std::vector<Point> pathFrom(Point start) {
    std::vector<Point> path;
    for (int i = 0; i < 64; ++i) {
        const int step = i < 32 ? i : 63 - i;
        path.push_back({start.x + 3 * step, start.y + (i % 2)});
    }
    return path;
}

void movesAlong(benchmark::State& state, bool open, Point start) {
    testing::NotchWindowRig rig;
    rig.move(Point{700, 16});
    if (open) rig.controller.setExpanded(true);
    const std::vector<Point> path = pathFrom(start);
    for (auto _ : state) {
        for (const Point& p : path) rig.move(p);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(path.size()));
}

// Over the open panel's list: the notch stays open.
void BM_PointerMoveOverTheOpenPanel(benchmark::State& state) { movesAlong(state, true, {500, 300}); }
// Far below the closed notch: outside its reach.
void BM_PointerMoveFarFromTheClosedNotch(benchmark::State& state) { movesAlong(state, false, {100, 600}); }

BENCHMARK(BM_PointerMoveOverTheOpenPanel);
BENCHMARK(BM_PointerMoveFarFromTheClosedNotch);

}  // namespace
}  // namespace nimbril

BENCHMARK_MAIN();
