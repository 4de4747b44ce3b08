// The open panel with twelve mixed units (rows, cards, a strip of tiles and a setup row): the
// time from nothing to its first drawn frame, and from a store publication that changes one
// row's value to the next drawn frame; a frame drawn half-way through a change of page, the
// panel opening from the closed notch or closing into it, its content blurring in or out, and
// every frame of such a change on average; a change of page inside the open panel; and the time
// the window itself spends drawing the frames of the panel growing in height.
// Software rendering, offscreen. Each frame should stay within the 16 ms of one 60 Hz frame.
//   build/bench/open_panel_frame_bench
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/notch/arrangement_models.h"
#include "app/notch/ears_presenter.h"
#include "app/notch/notch_geometry.h"
#include "app/notch/notch_panel_state.h"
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
        dataWiring.catalog.needsSetup = [] { return std::unordered_set<std::string>{"setup"}; };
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
    OpenPanelPresenter presenter{openPanelPorts(data, dataWiring, model, scheduler, interactions)};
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

// Runs the event loop, animations included, for `milliseconds` of wall time.
void runFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The whole notch, moving as it does on screen unless `reduced`.
void showNotch(OpenPanel& panel, EarsPresenter& ears, ArrangementModels& arrangement, bool reduced) {
    panel.show(R"(
import QtQuick
import Nimbril
NotchView {
    required property bool reduced
    width: 900
    height: 640
    ViewEnvironment.isStaticRender: false
    ViewEnvironment.reduceMotion: reduced
})",
               {{"reduced", reduced},
                {"model", QVariant::fromValue<QObject*>(&panel.model)},
                {"ears", QVariant::fromValue<QObject*>(&ears)},
                {"arrangement", QVariant::fromValue<QObject*>(&arrangement)},
                {"interactions", QVariant::fromValue<QObject*>(&panel.interactions)},
                {"openPanel", QVariant::fromValue<QObject*>(&panel.presenter)}},
               900, 640);
}

QString allTools() {
    return QString::fromUtf8(NotchPanelState::kAllToolsPage.data(), qsizetype(NotchPanelState::kAllToolsPage.size()));
}

// The frames drawn one each 16 ms, as a 60 Hz display asks, for `milliseconds` of the motion
// under way: how many, and the time one took on average.
struct Frames {
    std::int64_t count = 0;
    double meanSeconds = 0;
};
Frames framesFor(OpenPanel& panel, int milliseconds) {
    QElapsedTimer motion, drawing;
    motion.start();
    std::int64_t nanoseconds = 0;
    Frames frames;
    while (motion.elapsed() < milliseconds) {
        runFor(16);
        drawing.start();
        const QImage frame = panel.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        nanoseconds += drawing.nsecsElapsed();
        ++frames.count;
    }
    frames.meanSeconds = double(nanoseconds) / double(frames.count) / 1e9;
    return frames;
}

// The notch moving between closed and open: each iteration changes the page and draws one frame
// 0.1 s into the motion, while the contents are on their way in and out. Argument 0 draws them
// under reduced motion, a plain fade (as every change was before the blur); 1 blurs them.
void BM_PageChangeMidwayFrame(benchmark::State& state) {
    const bool blurs = state.range(0) == 1;
    OpenPanel panel;
    ArrangementModels arrangement{panel.data};
    EarsPresenter ears{panel.data, &panel.model};
    showNotch(panel, ears, arrangement, !blurs);
    panel.window.grabWindow();
    bool open = false;
    for (auto _ : state) {
        state.PauseTiming();
        open = !open;
        panel.model.setExpanded(open);
        panel.model.contentChanged();
        runFor(100);
        state.ResumeTiming();
        const QImage frame = panel.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        runFor(700);
        state.ResumeTiming();
    }
    // The view goes before the models it reads.
    panel.root.reset();
}
BENCHMARK(BM_PageChangeMidwayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// Every frame of the same change, one each 16 ms as a 60 Hz display asks, from the change until
// the motion has had 0.5 s: the time of one frame on average. Argument 0 under reduced motion, 1 blurring.
void BM_PageChangeEveryFrame(benchmark::State& state) {
    const bool blurs = state.range(0) == 1;
    OpenPanel panel;
    ArrangementModels arrangement{panel.data};
    EarsPresenter ears{panel.data, &panel.model};
    showNotch(panel, ears, arrangement, !blurs);
    panel.window.grabWindow();
    runFor(700);
    bool open = false;
    std::int64_t frames = 0;
    for (auto _ : state) {
        open = !open;
        panel.model.setExpanded(open);
        panel.model.contentChanged();
        const Frames drawn = framesFor(panel, 500);
        state.SetIterationTime(drawn.meanSeconds);
        frames += drawn.count;
        runFor(400);
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    // The view goes before the models it reads.
    panel.root.reset();
}
BENCHMARK(BM_PageChangeEveryFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(16);

// A change of page inside the open notch: the time from asking for it to the next drawn frame
// (the picture of the leaving page included), and as frame_ms the time of one frame on average,
// drawn one each 16 ms over the next 0.4 s. The first argument is the change: 0 the list to the
// search (the list goes at once, the search fades in), 1 the search to All Tools (the search fades
// out before All Tools comes), 2 All Tools to the list and 3 a card's detail to the list (fading
// while moving right, the list then there at once); the second is 1 under reduced motion.
void BM_PanelPageTurn(benchmark::State& state) {
    using Step = void (*)(NotchViewModel&);
    struct Turn {
        Step from;
        Step to;
    };
    static const Turn kTurns[] = {
        {[](NotchViewModel&) {}, [](NotchViewModel& m) { m.beginSearch({}); }},
        {[](NotchViewModel& m) { m.beginSearch({}); }, [](NotchViewModel& m) { m.openTool(allTools()); }},
        {[](NotchViewModel& m) { m.openTool(allTools()); }, [](NotchViewModel& m) { m.back(); }},
        {[](NotchViewModel& m) { m.openVesk(QStringLiteral("c1/card"), QStringLiteral("c1")); },
         [](NotchViewModel& m) { m.back(); }},
    };
    const Turn& turn = kTurns[state.range(0)];
    OpenPanel panel;
    panel.tools.setExtensionTools(std::vector<ToolDescriptor>{{"tool.json", "JSON", "curlybraces", "JSON"},
                                                              {"tool.qr", "QR Code", "qrcode", "QR"},
                                                              {"tool.hash", "Hash", "number", "Hash"},
                                                              {"tool.time", "Time", "clock", "Time"}});
    ArrangementModels arrangement{panel.data};
    EarsPresenter ears{panel.data, &panel.model};
    showNotch(panel, ears, arrangement, state.range(1) == 1);
    panel.model.setExpanded(true);
    panel.model.contentChanged();
    runFor(900);
    double frameMilliseconds = 0;
    for (auto _ : state) {
        panel.model.closeTool();
        turn.from(panel.model);
        runFor(700);
        const OpenPanelPresenter::Page before = panel.presenter.page();
        QElapsedTimer change;
        change.start();
        turn.to(panel.model);
        const QImage next = panel.window.grabWindow();
        benchmark::DoNotOptimize(next.constBits());
        state.SetIterationTime(double(change.nsecsElapsed()) / 1e9);
        if (panel.presenter.page() == before) state.SkipWithError("the page did not change");
        frameMilliseconds += framesFor(panel, 400).meanSeconds * 1e3;
    }
    state.counters["frame_ms"] = benchmark::Counter(frameMilliseconds, benchmark::Counter::kAvgIterations);
    // The view goes before the models it reads.
    panel.root.reset();
}
BENCHMARK(BM_PanelPageTurn)
    ->ArgNames({"turn", "reduced"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(12);

// The open notch growing in height alone, as when a tool's field grows or its answer comes: the
// panel's content reports 120 points more and the outline uncovers it, with the window drawing
// its own frames as on the screen. The time the window spent drawing them (from synchronising
// its scene to sending the frame) over the whole motion, and as frames how many it drew.
void BM_PanelGrowsInHeight(benchmark::State& state) {
    OpenPanel panel;
    ArrangementModels arrangement{panel.data};
    EarsPresenter ears{panel.data, &panel.model};
    showNotch(panel, ears, arrangement, false);
    panel.model.setExpanded(true);
    panel.model.contentChanged();
    runFor(900);
    // From 120 points below the tallest the panel may be, to the tallest.
    const double tallest = NotchGeometry::kMaxContentHeight;
    std::int64_t frames = 0, grown = 0, drawing = 0;
    QElapsedTimer frame;
    QObject::connect(&panel.window, &QQuickWindow::beforeSynchronizing, [&] { frame.start(); });
    QObject::connect(&panel.window, &QQuickWindow::frameSwapped, [&] {
        ++frames;
        if (frame.isValid()) drawing += frame.nsecsElapsed();
    });
    for (auto _ : state) {
        panel.model.setExpandedContentHeight(tallest - 120);
        runFor(700);
        const double before = panel.model.sizeNow().height();
        const std::int64_t framesBefore = frames, drawingBefore = drawing;
        panel.model.setExpandedContentHeight(tallest);
        runFor(700);
        state.SetIterationTime(double(drawing - drawingBefore) / 1e9);
        grown += frames - framesBefore;
        if (panel.model.sizeNow().height() < before + 119) state.SkipWithError("the notch did not grow");
    }
    state.counters["frames"] = benchmark::Counter(double(grown), benchmark::Counter::kAvgIterations);
    // The view goes before the models it reads.
    panel.root.reset();
}
BENCHMARK(BM_PanelGrowsInHeight)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

}  // namespace
}  // namespace nimbril
