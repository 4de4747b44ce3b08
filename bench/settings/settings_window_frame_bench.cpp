// The settings window from `show` on the General pane to its first drawn frame: the engine, the
// window, the sidebar and the pane built anew, as every opening does, over settings in memory.
// Software rendering on the platform the environment names (offscreen when none), so it runs as
//   build/bench/settings_window_frame_bench
// or on an X server:
//   QT_QPA_PLATFORM=xcb xvfb-run -a build/bench/settings_window_frame_bench
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include "app/render/qml_module.h"
#include "app/settings/qt/quick_settings_windows.h"
#include "app/shell/app_activation.h"
#include "app/shell/app_updater.h"
#include "tests/settings/settings_window_fixture.h"

namespace nimbril {
namespace {

QQuickWindow* openSettingsWindow() {
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->title() == "Nimbril Settings" && window->isVisible()) return qobject_cast<QQuickWindow*>(window);
    return nullptr;
}

// Runs the event loop until `done` holds; false after five seconds.
template <typename Done>
bool waitFor(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void BM_SettingsShowToGeneralFirstFrame(benchmark::State& state) {
    testing::SettingsWindowFixture services;
    QuickSettingsWindows windows;
    AppActivation activation;
    SettingsWindowController controller(windows, activation, services.services());
    for (auto _ : state) {
        bool drawn = false;
        controller.show({SettingsPane::general});
        QQuickWindow* window = openSettingsWindow();
        if (!window) {
            state.SkipWithError("no settings window");
            return;
        }
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&drawn] { drawn = true; });
        if (!waitFor([&] { return drawn; })) {
            state.SkipWithError("the window drew no frame");
            return;
        }
        state.PauseTiming();
        window->close();
        // The closing is told from the event loop; the next showing makes a new window after it.
        waitFor([&] { return !controller.isOpen(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    if (activation.count() != 0) state.SkipWithError("a closed window still holds the activation");
}
BENCHMARK(BM_SettingsShowToGeneralFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbril

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication application(argc, argv);
    nimbril::QmlModule::start({});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
