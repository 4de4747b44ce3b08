// A store publication that changes one chip's value, through to the closed notch's next frame:
// the arrangement and the ears' presenter follow the store, the chip is rebuilt, the hidden
// copy of its ear is measured and reported to the model, and the window draws again. Three
// chips in each ear, software rendering, offscreen. This is what every live value in the ears
// costs, so one frame should stay well under the 16 ms of a 60 Hz display.
//   build/bench/ears_frame_bench
#include <QImage>

#include <benchmark/benchmark.h>

#include "app/notch/arrangement_models.h"
#include "app/notch/ears_presenter.h"
#include "app/notch/view_interactions.h"
#include "app/platform/subscription.h"
#include "bench/notch/notch_bench_services.h"

namespace nimbril {
namespace {

const char* const kKeys[] = {"l1", "l2", "l3", "r1", "r2", "r3"};

VeskPayload chipCard(const std::string& key, double value) {
    VeskPayload payload;
    payload.id = key + "/card";
    payload.state = VeskState::Running;
    payload.title = "Card " + key;
    payload.content = StatContent{TypedValue::number(value), {}, {}, {}, {}};
    return payload;
}

struct Notch : NotchBenchServices {
    Notch() {
        NotchLayout layout;
        for (int i = 0; i < 3; ++i) {
            layout.left.push_back(EarItem{kKeys[i]});
            layout.right.push_back(EarItem{kKeys[3 + i]});
        }
        layouts.setLayout(layout);
        for (const char* key : kKeys) publish(chipCard(key, 1), key);
        model.setContent(&data);
        storeWatch = store.observe([this](const VeskStore::Change& change) {
            if (change.property == VeskStore::Property::vesks) model.contentChanged();
        });
        show(R"(
import QtQuick
import Nimbril
NotchView {
    width: 900
    height: 40
    ViewEnvironment.isStaticRender: true
})",
             {{"model", QVariant::fromValue<QObject*>(&model)},
              {"ears", QVariant::fromValue<QObject*>(&ears)},
              {"arrangement", QVariant::fromValue<QObject*>(&arrangement)},
              {"interactions", QVariant::fromValue<QObject*>(&interactions)}},
             900, 40);
        window.grabWindow();
    }

    // The view goes before the models it reads.
    ~Notch() { root.reset(); }

    ArrangementModels arrangement{data};
    EarsPresenter ears{data, &model};
    ViewInteractions interactions{{}, nullptr, menu};
    Subscription storeWatch;
};

void BM_ChipValueToNextFrame(benchmark::State& state) {
    Notch notch;
    double value = 100;
    for (auto _ : state) {
        notch.publish(chipCard("r2", value += 1), "r2");
        const QImage frame = notch.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    if (notch.model.presentationName() != "compact") state.SkipWithError("the ears show no chips");
}
BENCHMARK(BM_ChipValueToNextFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbril
