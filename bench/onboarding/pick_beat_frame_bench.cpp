// One frame of the onboarding's pick beat with its twelve tiles, two of them chosen and one
// glancing at a live card: built and drawn from nothing, and after a press on a tile. Software
// rendering, offscreen, at scale 2. A press should reach the screen well inside one 16 ms frame.
//   build/bench/pick_beat_frame_bench
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>

#include "app/onboarding/first_run/first_run_stage_object.h"
#include "app/render/qml_module.h"
#include "tests/onboarding/first_run_fixture.h"

namespace nimbril {
namespace {

// Set before the shared main makes the application: every window draws at scale 2.
[[maybe_unused]] const bool kAtScale2 = qputenv("QT_SCALE_FACTOR", "2");

const char* const kDocument = R"(
import QtQuick
import Nimbril
FirstRunView {
    notchSize: Qt.size(180, 32)
    width: 700
    height: 460
    ViewEnvironment.isStaticRender: true
})";

struct Stage {
    Stage() {
        world.addCard("builtin.timer", VeskState::Running);
        run->preview(FirstRun::Beat::pick, {FirstRunPick::ID::timer, FirstRunPick::ID::music}, {});
        QmlModule::prepare(engine);
        window.resize(700, 460);
        window.show();
    }

    // Builds the beat afresh and draws it once.
    QImage firstFrame() {
        root.reset();
        QQmlComponent component(&engine);
        component.setData(kDocument, QUrl(QStringLiteral("qrc:/bench/PickBeatFrame.qml")));
        root.reset(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"firstRun", QVariant::fromValue<QObject*>(&stage)}})));
        if (!root) qFatal("%s", qPrintable(component.errorString()));
        root->setParentItem(window.contentItem());
        return window.grabWindow();
    }

    ~Stage() { root.reset(); }

    testing_first_run::FirstRunWorld world;
    std::unique_ptr<FirstRun> run = world.make({}, true);
    FirstRunStageObject stage{*run};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

void BM_PickBeatFirstFrame(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        const QImage frame = stage.firstFrame();
        benchmark::DoNotOptimize(frame.constBits());
    }
    if (stage.firstFrame().width() != 1400) state.SkipWithError("the frame is not drawn at scale 2");
}
BENCHMARK(BM_PickBeatFirstFrame)->Unit(benchmark::kMillisecond);

void BM_PickBeatPressToNextFrame(benchmark::State& state) {
    Stage stage;
    stage.firstFrame();
    for (auto _ : state) {
        stage.run->toggle(FirstRunPick::ID::weather);
        const QImage frame = stage.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    if (stage.run->picks().size() != 12) state.SkipWithError("the beat has not twelve picks");
}
BENCHMARK(BM_PickBeatPressToNextFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbril
