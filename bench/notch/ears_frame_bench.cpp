// A store publication that changes one chip's value, through to the closed notch's next frame:
// the arrangement and the ears' presenter follow the store, the chip is rebuilt, the hidden
// copy of its ear is measured and reported to the model, and the window draws again. Three
// chips in each ear, software rendering, offscreen. This is what every live value in the ears
// costs, so one frame should stay well under the 16 ms of a 60 Hz display.
//   build/bench/ears_frame_bench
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
#include "app/notch/arrangement_models.h"
#include "app/notch/ears_presenter.h"
#include "app/notch/view_interactions.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/manual_scheduler.h"
#include "app/render/qml_module.h"
#include "app/tools/tool_registry.h"

namespace nimbril {
namespace {

const char* const kKeys[] = {"l1", "l2", "l3", "r1", "r2", "r3"};

VeskPayload chipCard(const std::string& key, std::int64_t seq, double value) {
    VeskPayload payload;
    payload.id = key + "/card";
    payload.seq = seq;
    payload.state = VeskState::Running;
    payload.title = "Card " + key;
    payload.content = StatContent{TypedValue::number(value), {}, {}, {}, {}};
    return payload;
}

struct Notch {
    Notch() {
        store.setPeekEnabled(false);
        NotchLayout layout;
        for (int i = 0; i < 3; ++i) {
            layout.left.push_back(EarItem{kKeys[i]});
            layout.right.push_back(EarItem{kKeys[3 + i]});
        }
        layouts.setLayout(layout);
        for (const char* key : kKeys) publish(key, 1);
        model.setContent(&data);
        store.addObserver([this](const VeskStore::Change& change) {
            if (change.property == VeskStore::Property::vesks) model.contentChanged();
        });

        QmlModule::prepare(engine);
        QQmlComponent component(&engine);
        component.setData(R"(
import QtQuick
import Nimbril
NotchView {
    width: 900
    height: 40
    ViewEnvironment.isStaticRender: true
})",
                          QUrl(QStringLiteral("qrc:/bench/Notch.qml")));
        root.reset(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"model", QVariant::fromValue<QObject*>(&model)},
                                                   {"ears", QVariant::fromValue<QObject*>(&ears)},
                                                   {"arrangement", QVariant::fromValue<QObject*>(&arrangement)},
                                                   {"interactions", QVariant::fromValue<QObject*>(&interactions)}})));
        if (!root) qFatal("%s", qPrintable(component.errorString()));
        root->setParentItem(window.contentItem());
        window.resize(900, 40);
        window.show();
        window.grabWindow();
    }

    void publish(const std::string& key, double value) {
        clock.advance(1.5);
        store.receive(VeskUpdate{chipCard(key, ++seq, value)}, VeskSource{key, key, {}, {}});
        scheduler.runDue();
    }

    ManualClock clock{1736330400.0};
    ManualScheduler scheduler{clock};
    VeskStore store{clock, scheduler, makeCalendar("UTC")};
    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools;
    NotchData data{store, layouts, tools};
    NotchViewModel model{NotchGeometry{{0, 0, 1512, 982}, {185, 32}, true}, scheduler};
    ArrangementModels arrangement{data};
    EarsPresenter ears{data, &model};
    RecordingPopUpMenu menu;
    ViewInteractions interactions{{}, nullptr, menu};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    std::int64_t seq = 0;
};

void BM_ChipValueToNextFrame(benchmark::State& state) {
    Notch notch;
    double value = 100;
    for (auto _ : state) {
        notch.publish("r2", value += 1);
        const QImage frame = notch.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    if (notch.model.presentationName() != "compact") state.SkipWithError("the ears show no chips");
}
BENCHMARK(BM_ChipValueToNextFrame)->Unit(benchmark::kMillisecond);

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
