// The open panel with twelve mixed units (rows, cards, a strip of tiles and a setup row): the
// time from nothing to its first drawn frame, and from a store publication that changes one
// row's value to the next drawn frame. Software rendering, offscreen. Both should stay within
// the 16 ms of one 60 Hz frame.
//   build/bench/open_panel_frame_bench
#include <QImage>

#include <memory>

#include <benchmark/benchmark.h>

#include "app/notch/open_panel/open_panel_presenter.h"
#include "app/notch/view_interactions.h"
#include "bench/notch/notch_bench_services.h"

namespace nimbril {
namespace {

struct Placed {
    const char* key;
    PanelSize size;
};
// Rows, cards, three tiles sharing a strip and a setup row.
const Placed kPlaced[] = {{"r1", PanelSize::Row},  {"r2", PanelSize::Row},  {"r3", PanelSize::Row},
                          {"c1", PanelSize::Card}, {"t1", PanelSize::Tile}, {"t2", PanelSize::Tile},
                          {"t3", PanelSize::Tile}, {"r4", PanelSize::Row},  {"c2", PanelSize::Card},
                          {"r5", PanelSize::Row},  {"r6", PanelSize::Row},  {"setup", PanelSize::Row},
                          {"r7", PanelSize::Row},  {"r8", PanelSize::Row}};

VeskPayload card(const std::string& key, double value) {
    VeskPayload payload;
    payload.id = key + "/card";
    payload.state = VeskState::Running;
    payload.title = "Card " + key;
    if (key.starts_with('c')) {
        ListContent list;
        for (int i = 0; i < 3; ++i) {
            ListItem item;
            item.id = "i" + std::to_string(i);
            item.title = "Item " + item.id;
            list.items.push_back(item);
        }
        payload.content = list;
    } else {
        payload.content = StatContent{TypedValue::number(value), {}, {}, {}, {}};
    }
    return payload;
}

const char* const kDocument = R"(
import QtQuick
import Nimbril
NotchExpandedContent {
    width: 560
    height: 600
    notchWidth: 185
    ViewEnvironment.isStaticRender: true
})";

struct OpenPanel : NotchBenchServices {
    OpenPanel() {
        NotchLayout layout;
        for (const Placed& placed : kPlaced) layout.panel.push_back(PanelItem{placed.key, placed.size, {}});
        layouts.setLayout(layout);
        data.needsSetup = [] { return std::unordered_set<std::string>{"setup"}; };
        for (const Placed& placed : kPlaced) publish(card(placed.key, 1), placed.key);
        model.setContent(&data);
    }

    // The view goes before the presenter it reads.
    ~OpenPanel() { root.reset(); }

    void build() {
        show(kDocument,
             {{"model", QVariant::fromValue<QObject*>(&model)},
              {"presenter", QVariant::fromValue<QObject*>(&presenter)}},
             560, 600);
    }

    ViewInteractions interactions{{}, &model, menu};
    OpenPanelPresenter presenter{data, model, scheduler, &interactions};
};

void BM_OpenPanelFirstFrame(benchmark::State& state) {
    OpenPanel panel;
    for (auto _ : state) {
        panel.build();
        const QImage frame = panel.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        panel.root.reset();
        state.ResumeTiming();
    }
    if (panel.presenter.units()->rowCount() != 12) state.SkipWithError("the panel lists other than twelve units");
}
BENCHMARK(BM_OpenPanelFirstFrame)->Unit(benchmark::kMillisecond);

// The same first frame on an engine that has loaded none of the panel's views yet: the first
// open of a run, when the views are loaded only as the panel is asked for.
void BM_OpenPanelFirstFrameUnloaded(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto panel = std::make_unique<OpenPanel>();
        state.ResumeTiming();
        panel->build();
        const QImage frame = panel->window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        panel.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPanelFirstFrameUnloaded)->Unit(benchmark::kMillisecond);

void BM_OpenPanelPublishToNextFrame(benchmark::State& state) {
    OpenPanel panel;
    panel.build();
    panel.window.grabWindow();
    double value = 100;
    for (auto _ : state) {
        panel.publish(card("r2", value += 1), "r2");
        const QImage frame = panel.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_OpenPanelPublishToNextFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbril
