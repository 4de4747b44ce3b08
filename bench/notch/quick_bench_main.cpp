// The main of the benchmarks that draw QML: the offscreen platform, the software renderer and
// the QML module on its default services.
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include "app/render/qml_module.h"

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
