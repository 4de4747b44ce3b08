// One keystroke on the search page over thirty placed cards: the query changes, the engine
// ranks again and the page draws its next frame. Software rendering, offscreen. It should stay
// within the 16 ms of one 60 Hz frame.
//   build/bench/search_page_frame_bench
#include <QImage>

#include <benchmark/benchmark.h>

#include "app/notch/open_panel/open_panel_presenter.h"
#include "app/notch/view_interactions.h"
#include "bench/notch/notch_bench_services.h"

namespace nimbril {
namespace {

constexpr int kCards = 30;

const char* const kDocument = R"(
import QtQuick
import Nimbril
NotchExpandedContent {
    width: 560
    height: 600
    notchWidth: 185
    ViewEnvironment.isStaticRender: true
})";

struct SearchPanel : NotchBenchServices {
    SearchPanel() {
        NotchLayout layout;
        for (int i = 0; i < kCards; ++i) {
            const std::string key = "s" + std::to_string(i);
            layout.panel.push_back(PanelItem{key, PanelSize::Row, {}});
            VeskPayload payload;
            payload.id = key + "/card";
            payload.state = VeskState::Running;
            payload.title = "Card " + std::to_string(i);
            payload.content = StatContent{TypedValue::number(i), {}, {}, {}, {}};
            publish(payload, key);
        }
        layouts.setLayout(layout);
        model.setContent(&data);
        model.beginSearch({});
        model.setSearchQuery(QStringLiteral("ca"));
        show(kDocument,
             {{"model", QVariant::fromValue<QObject*>(&model)},
              {"presenter", QVariant::fromValue<QObject*>(&presenter)}},
             560, 600);
        window.grabWindow();
    }
    ~SearchPanel() { root.reset(); }

    ViewInteractions interactions{{}, &model, menu};
    OpenPanelPresenter presenter{openPanelPorts(data, dataWiring, model, scheduler, interactions)};
};

void BM_SearchKeystrokeToNextFrame(benchmark::State& state) {
    SearchPanel panel;
    bool longer = false;
    for (auto _ : state) {
        // "card" and "card 1" in turn: every press ranks anew and changes what is drawn.
        longer = !longer;
        panel.model.setSearchQuery(longer ? QStringLiteral("card 1") : QStringLiteral("card"));
        const QImage frame = panel.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    if (panel.presenter.searchPage()->entries()->rowCount() == 0) state.SkipWithError("the search found nothing");
}
BENCHMARK(BM_SearchKeystrokeToNextFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbril
