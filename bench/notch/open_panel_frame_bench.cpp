// The open panel with twelve mixed units (rows, cards, tile strips and a setup row): the time
// from nothing to its first drawn frame, and from a store publication that changes one row's
// value to the next drawn frame. Software rendering, offscreen. Both should stay within the
// 16 ms of one 60 Hz frame.
//   build/bench/open_panel_frame_bench
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>

#include "app/base/icu_calendar.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/open_panel/open_panel_presenter.h"
#include "app/notch/view_interactions.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/render/qml_module.h"
#include "app/tools/tool_registry.h"

namespace nimbril {
namespace {

struct Placed {
    const char* key;
    PanelSize size;
};
// Six rows, two cards, a strip of three tiles and a setup row: twelve units' worth of cards.
const Placed kPlaced[] = {{"r1", PanelSize::Row},  {"r2", PanelSize::Row},  {"r3", PanelSize::Row},
                          {"c1", PanelSize::Card}, {"t1", PanelSize::Tile}, {"t2", PanelSize::Tile},
                          {"t3", PanelSize::Tile}, {"r4", PanelSize::Row},  {"c2", PanelSize::Card},
                          {"r5", PanelSize::Row},  {"r6", PanelSize::Row},  {"setup", PanelSize::Row}};

VeskPayload card(const std::string& key, std::int64_t seq, double value) {
    VeskPayload payload;
    payload.id = key + "/card";
    payload.seq = seq;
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

struct OpenPanel {
    OpenPanel() {
        store.setPeekEnabled(false);
        NotchLayout layout;
        for (const Placed& placed : kPlaced) layout.panel.push_back(PanelItem{placed.key, placed.size, {}});
        layouts.setLayout(layout);
        data.needsSetup = [] { return std::unordered_set<std::string>{"setup"}; };
        for (const Placed& placed : kPlaced) publish(placed.key, 1);
        model.setContent(&data);
        QmlModule::prepare(engine);
        window.resize(560, 600);
        window.show();
    }

    void build() {
        QQmlComponent component(&engine);
        component.setData(kDocument, QUrl(QStringLiteral("qrc:/bench/OpenPanel.qml")));
        root.reset(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"model", QVariant::fromValue<QObject*>(&model)},
                                                   {"presenter", QVariant::fromValue<QObject*>(&presenter)}})));
        if (!root) qFatal("%s", qPrintable(component.errorString()));
        root->setParentItem(window.contentItem());
    }

    void publish(const std::string& key, double value) {
        clock.advance(1.5);
        store.receive(VeskUpdate{card(key, ++seq, value)}, VeskSource{key, key, {}, {}});
        scheduler.runDue();
    }

    ManualClock clock{1736330400.0};
    ManualScheduler scheduler{clock};
    VeskStore store{clock, scheduler, makeCalendar("UTC")};
    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools;
    NotchData data{store, layouts, tools};
    NotchViewModel model{NotchGeometry{{0, 0, 1512, 982}, {185, 32}, true}, scheduler};
    RecordingPopUpMenu menu;
    ViewInteractions interactions{{}, &model, menu};
    OpenPanelPresenter presenter{data, model, scheduler, &interactions};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    std::int64_t seq = 0;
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
    if (panel.presenter.units()->rowCount() < 10) state.SkipWithError("the panel lists too few units");
}
BENCHMARK(BM_OpenPanelFirstFrame)->Unit(benchmark::kMillisecond);

void BM_OpenPanelPublishToNextFrame(benchmark::State& state) {
    OpenPanel panel;
    panel.build();
    panel.window.grabWindow();
    double value = 100;
    for (auto _ : state) {
        panel.publish("r2", value += 1);
        const QImage frame = panel.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_OpenPanelPublishToNextFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbril

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication application(argc, argv);
    nimbril::QmlModule::start({});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
