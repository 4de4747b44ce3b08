// One frame of a list hero with five items, a stat row with a sparkline series and a score card,
// each after its card changed: the view's look is asked again, the view updates and the window
// draws. Software rendering, offscreen, at scale 2. Each should stay well under 5 ms.
//   build/bench/layout_frame_bench
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>

#include "app/render/components/vesk_value.h"
#include "app/render/qml_module.h"

namespace nimbril {
namespace {

// Set before the shared main makes the application: every window draws at scale 2.
[[maybe_unused]] const bool kAtScale2 = qputenv("QT_SCALE_FACTOR", "2");

const char* const kDocument = R"(
import QtQuick
import Nimbril
Item {
    id: root
    required property vesk card
    required property int form
    width: 360
    height: 240
    ViewEnvironment.isStaticRender: true
    Loader {
        width: root.width
        sourceComponent: root.form === 2 ? asCard : expanded
    }
    Component {
        id: expanded
        ExpandedVesk { vesk: root.card; style: root.form }
    }
    Component {
        id: asCard
        VeskCard { vesk: root.card }
    }
})";

Vesk card(LayoutContent content, std::string title) {
    Vesk vesk;
    vesk.payload.id = "webhook/bench";
    vesk.payload.title = std::move(title);
    vesk.payload.state = VeskState::Running;
    vesk.payload.content = std::move(content);
    vesk.source.id = "webhook";
    vesk.source.title = "Webhook";
    return vesk;
}

Vesk listCard(int round) {
    ListContent list;
    const VeskState states[] = {VeskState::Failure, VeskState::Success, VeskState::Running, VeskState::Idle,
                                VeskState::Attention};
    for (int i = 0; i < 5; ++i) {
        ListItem item;
        item.id = std::to_string(i);
        item.title = "Deploy " + std::to_string(round + i);
        item.subtitle = "services/api/deploy/production/" + std::to_string(i);
        item.state = states[i];
        item.value = TypedValue::duration(60.0 * (i + round % 7));
        item.url = "https://example.com/" + std::to_string(i);
        list.items.push_back(item);
    }
    list.total = 12;
    return card(list, "Deploys");
}

Vesk statCard(int round) {
    StatContent stat;
    stat.value = TypedValue::currency(12000 + round, "USD");
    stat.reference = TypedValue::currency(11800, "USD");
    std::vector<double> series;
    for (int i = 0; i < 24; ++i) series.push_back(100 + (i * 7 + round) % 13);
    stat.series = series;
    stat.period = "today";
    return card(stat, "Revenue");
}

Vesk scoreCard(int round) {
    ScoreContent score;
    score.sides = {ScoreSide{"Home", "HOM", std::to_string(98 + round % 5), std::nullopt},
                   ScoreSide{"Away", "AWY", "101", true}};
    score.period = "Q4";
    score.clock = "2:31";
    return card(score, "Final");
}

struct Window {
    Window(Vesk first, int form) {
        QmlModule::prepare(engine);
        QQmlComponent component(&engine);
        component.setData(kDocument, QUrl(QStringLiteral("qrc:/bench/LayoutFrame.qml")));
        root.reset(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"card", value(std::move(first))}, {"form", form}})));
        if (!root) qFatal("%s", qPrintable(component.errorString()));
        root->setParentItem(window.contentItem());
        window.resize(360, 240);
        window.show();
        window.grabWindow();
    }
    ~Window() { root.reset(); }

    static QVariant value(Vesk vesk) {
        return QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(std::move(vesk))));
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

// form: 0 row, 1 hero, 2 card.
void frames(benchmark::State& state, Vesk (*make)(int), int form) {
    Window view(make(0), form);
    int round = 0;
    for (auto _ : state) {
        view.root->setProperty("card", Window::value(make(++round)));
        const QImage frame = view.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void BM_ListHeroFrame(benchmark::State& state) { frames(state, listCard, 1); }
void BM_StatRowFrame(benchmark::State& state) { frames(state, statCard, 0); }
void BM_StatHeroFrame(benchmark::State& state) { frames(state, statCard, 1); }
void BM_ScoreCardFrame(benchmark::State& state) { frames(state, scoreCard, 2); }
BENCHMARK(BM_ListHeroFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatRowFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatHeroFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScoreCardFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbril
