#pragma once

#include <QQuickItem>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "app/notch/notch_view_model.h"
#include "app/notch/view_interactions.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/render/components/vesk_value.h"
#include "tests/render/layouts/checklist/checklist_fixtures.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {

// A checklist card drawn in a host that carries the notch's model and interactions, with
// every press recorded as "key text".
class ChecklistViewTest : public ::testing::Test {
protected:
    ChecklistViewTest() {
        VeskInteractions bundle;
        bundle.perform = [this](const Vesk&, const VeskAction& action, const std::optional<std::string>& text) {
            performed.push_back(action.key() + (text ? " " + *text : ""));
        };
        bundle.setNeedsKeyboard = [this](bool needed) { keyboard.push_back(needed); };
        interactions.setInteractions(bundle);
    }

    static VeskPtr card(ChecklistContent content, std::set<std::string> pressed = {}) {
        Vesk vesk;
        vesk.payload.id = "src/list";
        vesk.payload.title = "Groceries";
        vesk.payload.state = VeskState::Idle;
        vesk.payload.content = std::move(content);
        vesk.source.id = "src";
        vesk.source.title = "Source";
        vesk.pressed = std::move(pressed);
        return std::make_shared<const Vesk>(std::move(vesk));
    }

    // `body` names the card as `host.card`.
    bool load(ViewHarness& view, const QString& body, const VeskPtr& vesk, double width = 320) {
        const QString document = QStringLiteral(R"(
Item {
    id: host
    required property QtObject model
    required property QtObject interactions
    required property vesk card
    width: %1
    height: 400
    ViewEnvironment.notchModel: model
    ViewEnvironment.interactions: interactions
    %2
})")
                                     .arg(width)
                                     .arg(body);
        return view.load(document, {{"model", QVariant::fromValue<QObject*>(&model)},
                                    {"interactions", QVariant::fromValue<QObject*>(&interactions)},
                                    {"card", QVariant::fromValue(VeskValue(vesk))}});
    }

    // The producer's answer: the same card with a new payload.
    static void answer(ViewHarness& view, const VeskPtr& vesk) {
        view.root()->setProperty("card", QVariant::fromValue(VeskValue(vesk)));
    }

    // The first item of that name in the item tree, including items a Repeater made.
    static QQuickItem* first(const ViewHarness& view, const QString& objectName) {
        const auto found = view.items(objectName);
        return found.isEmpty() ? nullptr : found.front();
    }

    static QPointF centre(QQuickItem* item) { return item->mapToScene({item->width() / 2, item->height() / 2}); }

    ManualScheduler& scheduler = viewServices().scheduler;
    NotchViewModel model{NotchGeometry{}, viewServices().scheduler};
    RecordingPopUpMenu menu;
    ViewInteractions interactions{{}, nullptr, menu};
    std::vector<std::string> performed;
    std::vector<bool> keyboard;
};

}  // namespace nimbril::testing
