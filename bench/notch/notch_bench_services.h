#pragma once

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>
#include <string>

#include "app/base/icu_calendar.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/render/qml_module.h"
#include "app/tools/tool_registry.h"
#include "tests/support/notch_data_wiring.h"
#include "tests/support/open_panel_wiring.h"

namespace nimbril {

// What one notch reads, on a manual clock, and an offscreen window drawing one QML document
// over it: the common ground of the benchmarks that publish a card and wait for the frame.
struct NotchBenchServices {
    NotchBenchServices() {
        store.setPeekEnabled(false);
        QmlModule::prepare(engine);
    }

    // A card of source `source`, received once the store's 1.5 seconds of coalescing have passed.
    void publish(VeskPayload payload, const std::string& source) {
        clock.advance(1.5);
        payload.seq = ++seq;
        store.receive(VeskUpdate{std::move(payload)}, VeskSource{source, source, {}, {}});
        scheduler.runDue();
    }

    // Makes `document` with `properties` into the window, sized `width` by `height`.
    void show(const char* document, const QVariantMap& properties, int width, int height) {
        QQmlComponent component(&engine);
        component.setData(document, QUrl(QStringLiteral("qrc:/bench/View.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
        if (!root) qFatal("%s", qPrintable(component.errorString()));
        root->setParentItem(window.contentItem());
        window.resize(width, height);
        window.show();
    }

    ManualClock clock{1736330400.0};
    ManualScheduler scheduler{clock};
    VeskStore store{clock, scheduler, makeCalendar("UTC")};
    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools;
    NotchDataWiring dataWiring;
    NotchData data{dataWiring.over(store, layouts, tools)};
    NotchViewModel model{NotchGeometry{{0, 0, 1512, 982}, {185, 32}, true}, scheduler};
    RecordingPopUpMenu menu;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    std::int64_t seq = 0;
};

}  // namespace nimbril
