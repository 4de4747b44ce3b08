// The opened month card (the roomy grid of six weeks beside an agenda of eight events): the
// time from nothing to its first drawn frame, and from a new payload (another selected day)
// to the next drawn frame. Software rendering, offscreen; both should stay within the 16 ms
// of one 60 Hz frame.
//   build/bench/month_hero_frame_bench
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "app/model/store/vesk.h"
#include "app/render/components/vesk_value.h"
#include "app/render/qml_module.h"

namespace nimbril {
namespace {

const char* const kDocument = R"(
import QtQuick
import Nimbril
Item {
    id: root
    required property vesk card
    width: 460
    height: 320
    ViewEnvironment.isStaticRender: true
    MonthExpanded { vesk: root.card; style: 1; width: 440 }
})";

QVariant monthCard(int selectedDay) {
    MonthContent content;
    content.month = "2026-08-01";  // from the last column: six weeks
    content.today = "2026-08-12";
    char key[16];
    std::snprintf(key, sizeof key, "2026-08-%02d", selectedDay);
    content.selected = key;
    for (int day = 1; day <= 31; day += 2) {
        std::snprintf(key, sizeof key, "2026-08-%02d", day);
        content.counts[key] = day % 5 + 1;
    }
    for (int i = 0; i < 8; ++i) {
        MonthEvent event;
        event.id = "e" + std::to_string(i);
        event.title = "Meeting " + std::to_string(i);
        event.start = 1786528800 + i * 3600;
        event.end = event.start + 1800;
        event.color = "#3a7bd5";
        if (i == 0) event.join = "https://meet.example/a";
        content.events.push_back(event);
    }
    Vesk vesk;
    vesk.payload.id = "builtin.calendar/month";
    vesk.payload.title = "Calendar";
    vesk.payload.content = content;
    vesk.source.id = "builtin.calendar";
    return QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(std::move(vesk))));
}

struct MonthHero {
    MonthHero() { QmlModule::prepare(engine); }
    ~MonthHero() { root.reset(); }

    void build() {
        QQmlComponent component(&engine);
        component.setData(kDocument, QUrl(QStringLiteral("qrc:/bench/View.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"card", monthCard(12)}})));
        if (!root) qFatal("%s", qPrintable(component.errorString()));
        root->setParentItem(window.contentItem());
        window.resize(460, 320);
        window.show();
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

void BM_MonthHeroFirstFrame(benchmark::State& state) {
    MonthHero hero;
    for (auto _ : state) {
        hero.build();
        const QImage frame = hero.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        hero.root.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MonthHeroFirstFrame)->Unit(benchmark::kMillisecond);

void BM_MonthHeroNewPayloadToNextFrame(benchmark::State& state) {
    MonthHero hero;
    hero.build();
    hero.window.grabWindow();
    int day = 1;
    for (auto _ : state) {
        day = day % 28 + 1;
        hero.root->setProperty("card", monthCard(day));
        const QImage frame = hero.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_MonthHeroNewPayloadToNextFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbril
