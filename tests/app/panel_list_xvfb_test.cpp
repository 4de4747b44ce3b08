// The open panel's list in the running application, with cards posted through the local API and
// the keyboard and the wheel of the test's own X client: the list makes its rows as they come
// near, and still the keyboard's card is always in the list's view and the rows in the view show
// at once, however the person got there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <set>
#include <string>
#include <vector>

#include "app/layout/arrangement.h"
#include "app/layout/layout_store.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_window_controller.h"
#include "app/notch/notch_view_model.h"
#include "app/render/components/vesk_value.h"
#include "tests/app/running_app_fixture.h"
#include "tests/support/loopback_request.h"

namespace nimbril::testing {
namespace panel_list_xvfb_test {

class PanelListTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
        ASSERT_NO_FATAL_FAILURE(startRoot());
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
    }

    NotchViewModel& model() { return site().viewModel(); }

    // Posts `count` cards of mixed heights, "c0" first: notes, and lists and checklists of one to
    // six items. The panel shows them newest first.
    void postMixedCards(int count) {
        std::ifstream file(temp / "support" / "webhook.json");
        const auto endpoint = nlohmann::json::parse(file, nullptr, false);
        ASSERT_TRUE(endpoint.is_object());
        const auto port = static_cast<std::uint16_t>(endpoint.value("port", 0));
        const std::string token = endpoint.value("token", std::string());
        nlohmann::json cards = nlohmann::json::array();
        for (int i = 0; i < count; ++i) {
            const std::string id = "c" + std::to_string(i);
            const int items = 1 + (i * 7) % 6;
            nlohmann::json card = {{"id", id}, {"title", "Card " + std::to_string(i)}};
            switch (i % 3) {
                case 0:
                    card["layout"] = "note";
                    card["data"] = {{"text", std::string(std::size_t(20 + (i * 37) % 200), 'x')}};
                    break;
                case 1: {
                    card["layout"] = "list";
                    nlohmann::json list = nlohmann::json::array();
                    for (int k = 0; k < items; ++k)
                        list.push_back({{"id", "i" + std::to_string(k)}, {"title", "Item " + std::to_string(k)}});
                    card["data"] = {{"items", list}};
                    break;
                }
                default: {
                    card["layout"] = "checklist";
                    nlohmann::json list = nlohmann::json::array();
                    for (int k = 0; k < items; ++k)
                        list.push_back({{"id", "t" + std::to_string(k)},
                                        {"title", "Task " + std::to_string(k)},
                                        {"done", k % 2 == 0}});
                    card["data"] = {{"items", list}};
                    break;
                }
            }
            cards.push_back(card);
        }
        const std::string body = cards.dump();
        const std::string request =
            "POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body;
        auto posted = std::async(std::launch::async, [&] { return loopbackRequest(port, request); });
        ASSERT_TRUE(
            runEvents(20, [&] { return posted.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        const std::string answer = posted.get();
        ASSERT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer.substr(0, 300);
        // Drawn as cards, which show their content and so measure as their content does.
        NotchLayout layout = root->layoutStore().layout();
        bool placed = false;
        for (PanelItem& item : layout.panel)
            if (item.key == "webhook") {
                item.size = PanelSize::Card;
                placed = true;
            }
        if (!placed) layout.panel.push_back({"webhook", PanelSize::Card, {}});
        root->layoutStore().replace(layout);
    }

    // The notch opened from the keyboard, so that the panel takes its keys, showing `count` units.
    void openWithKeyboard(std::size_t count) {
        root->notches()->activeController()->toggle();
        ASSERT_TRUE(eventually([&] { return model().isExpanded() && site().panel().isActive(); }));
        ASSERT_TRUE(eventually([&] { return unitSlots().size() >= count; })) << unitSlots().size();
        // The rows that enter with the list arrive one after another, the last made about 0.9 s
        // after the first; they have arrived by now.
        runEvents(2.0);
    }

    QQuickItem* list() {
        const std::vector<QQuickItem*> lists = shown(QStringLiteral("panelList"));
        return lists.empty() ? nullptr : lists.front();
    }
    std::vector<QQuickItem*> unitSlots() { return shown(QStringLiteral("panelUnit")); }
    static QQuickItem* rowOf(QQuickItem* slot) { return slot->property("item").value<QQuickItem*>(); }
    static QRectF sceneRect(QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    // The list's view on the scene: what of its content shows.
    QRectF view() { return sceneRect(list()); }
    static std::string idOf(QQuickItem* row) {
        const Vesk* vesk = row ? row->property("vesk").value<VeskValue>().get() : nullptr;
        return vesk ? vesk->id() : std::string();
    }
    // The cards of the panel in its order.
    std::vector<std::string> panelIDs() {
        std::vector<std::string> ids;
        for (const VeskPtr& vesk : root->notchData().arrangement().panelVesks()) ids.push_back(vesk->payload.id);
        return ids;
    }
    QQuickItem* selectedRow() {
        for (QQuickItem* slot : unitSlots())
            if (QQuickItem* row = rowOf(slot); row && row->property("isSelected").toBool()) return row;
        return nullptr;
    }
    // The selected card is drawn wholly inside the list's view (half a point of rounding).
    bool selectedInView() {
        QQuickItem* row = selectedRow();
        return row && list() && view().adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneRect(row));
    }
    // Every unit whose place meets the view has its row made and fully shown: no empty space
    // where a row should be. Says which one does not.
    std::string emptyPlaceInView(double shownOpacity = 0.99) {
        const QRectF shownPart = view();
        int met = 0;
        for (QQuickItem* slot : unitSlots()) {
            const QRectF place = sceneRect(slot);
            if (place.bottom() <= shownPart.top() || place.top() >= shownPart.bottom()) continue;
            ++met;
            QQuickItem* row = rowOf(slot);
            const std::string where = "unit " + slot->property("index").toString().toStdString();
            if (!row) return where + " is not made";
            if (row->opacity() < shownOpacity) return where + " is at opacity " + std::to_string(row->opacity());
            if (row->height() < 1) return where + " has no height";
        }
        return met > 0 ? std::string() : "no unit meets the view";
    }
    double offset() { return list()->property("offset").toDouble(); }
    double maxOffset() { return list()->property("maxOffset").toDouble(); }

    // The part of the list's view that shows its content as it is: the view less the fades drawn
    // at its edges while more of the list lies beyond them.
    QRectF clearView() {
        const QRectF whole = view();
        auto* route = list()->findChild<QQuickItem*>(QStringLiteral("scrollRoute"));
        if (!route) return whole;
        return whole.adjusted(0, route->property("topFadeHeight").toDouble(), 0,
                              -route->property("bottomFadeHeight").toDouble());
    }
    // What keeps the keyboard's card from being seen whole: a part outside the clear view (under
    // the list's edge or its fades), under the tool tray, a row still arriving, or its outline
    // not drawn (at least `outlineOpacity`). Empty when the person sees it whole, outline and all.
    std::string selectedUnseen(double outlineOpacity) {
        QQuickItem* row = selectedRow();
        if (!row) return "no row is selected";
        const std::string card = idOf(row);
        const QRectF at = sceneRect(row);
        const QRectF clear = clearView();
        auto span = [](const QRectF& r) {
            return std::to_string(int(r.top())) + ".." + std::to_string(int(r.bottom()));
        };
        if (!clear.adjusted(-0.5, -0.5, 0.5, 0.5).contains(at))
            return card + " stands at " + span(at) + ", the list shows " + span(clear) + " clear";
        for (QQuickItem* tray : shown(QStringLiteral("toolTray")))
            if (sceneRect(tray).intersects(at)) return card + " lies under the tool tray";
        if (row->opacity() < 0.99) return card + " is at opacity " + std::to_string(row->opacity());
        auto* outline = row->findChild<QQuickItem*>(QStringLiteral("rowOutline"));
        if (!outline || !outline->isVisible() || outline->opacity() < outlineOpacity)
            return card + " has its outline at opacity " + std::to_string(outline ? outline->opacity() : 0);
        return {};
    }
    // Presses `key` at a person's pace, one press every 80 ms, and says after each press, just
    // before the next, what keeps the selected card from being seen; `expected` gives the card
    // each press selects. Empty when every press showed its card whole. The outline comes in
    // over the hover motion, an eighth of a second, which runs on the window's frames: a press
    // answered by a late frame (a loaded machine) shows it later, so the outline is judged at rest.
    std::string pressAtAPersonsPace(const std::string& key, const std::vector<std::string>& expected) {
        using namespace std::chrono;
        constexpr auto pace = milliseconds(80);
        std::string unseen;
        const auto start = steady_clock::now();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const auto pressed = start + int(i) * pace;
            runEvents(duration<double>(pressed - steady_clock::now()).count());
            if (!client->xdotool("key " + key)) return "xdotool failed";
            runEvents(duration<double>(pressed + pace - milliseconds(5) - steady_clock::now()).count());
            // A press the program has not taken yet is judged as soon as it has.
            auto selects = [&] { return model().selectedVeskID().toStdString() == expected[i]; };
            std::string fault;
            if (!selects()) {
                if (runEvents(1.0, selects))
                    runEvents(0.02);
                else
                    fault = "selected " + model().selectedVeskID().toStdString() + " for " + expected[i];
            }
            if (fault.empty()) fault = selectedUnseen(0);
            if (!fault.empty()) unseen += "press " + std::to_string(i + 1) + ": " + fault + "\n";
        }
        return unseen;
    }
};

// Down through sixty cards of mixed heights at a person's pace, one press every 80 ms, most of
// them made only as the scroll comes near: after each press, before the next, the selected card
// is drawn wholly inside the clear part of the list's view (not under its bottom edge, its fades
// or the tool tray), and the last one rests there with its outline.
TEST_F(PanelListTest, DownThroughSixtyMixedCardsKeepsTheSelectedCardInView) {
    ASSERT_NO_FATAL_FAILURE(postMixedCards(60));
    ASSERT_NO_FATAL_FAILURE(openWithKeyboard(60));
    const std::vector<std::string> ids = panelIDs();
    ASSERT_GE(ids.size(), 60u);
    // The notch opened from the keyboard selects the first card; Down walks on from there.
    ASSERT_TRUE(eventually([&] { return model().selectedVeskID().toStdString() == ids[0]; }))
        << model().selectedVeskID().toStdString();
    std::set<int> heights;
    if (QQuickItem* row = selectedRow()) heights.insert(int(row->height()));
    const std::vector<std::string> walked(ids.begin() + 1, ids.begin() + 60);
    EXPECT_EQ(pressAtAPersonsPace("Down", walked), "");
    snapshot("panel-list-down-60");
    runEvents(1.0);
    EXPECT_EQ(selectedUnseen(1), "") << "the last card pressed to stays in view";
    for (QQuickItem* slot : unitSlots())
        if (QQuickItem* row = rowOf(slot)) heights.insert(int(row->height()));
    EXPECT_GE(heights.size(), 4u) << "the cards are of mixed heights";
}

// The hot key opens the notch for the keyboard, and Down selects a card of the list's top: it is
// drawn with its outline, wholly in view, and Space opens it.
TEST_F(PanelListTest, DownAfterTheHotKeyOutlinesTheCardItSelects) {
    ASSERT_NO_FATAL_FAILURE(postMixedCards(60));
    const std::vector<std::string> ids = panelIDs();
    ASSERT_GE(ids.size(), 60u);
    // The default toggle key: Ctrl+Super+B.
    ASSERT_TRUE(client->xdotool("key ctrl+super+b"));
    ASSERT_TRUE(eventually([&] { return model().isExpanded() && site().panel().isActive(); }));
    ASSERT_TRUE(eventually([&] { return unitSlots().size() >= 60; })) << unitSlots().size();
    runEvents(2.0);
    const std::string before = model().selectedVeskID().toStdString();
    SCOPED_TRACE("selected before Down: " + before);
    ASSERT_TRUE(client->xdotool("key Down"));
    ASSERT_TRUE(eventually([&] { return model().selectedVeskID().toStdString() != before; }));
    const std::string selected = model().selectedVeskID().toStdString();
    EXPECT_TRUE(selected == ids[0] || selected == ids[1]) << selected << " is not at the list's top";
    EXPECT_TRUE(runEvents(1.0, [&] { return selectedUnseen(1).empty(); })) << selectedUnseen(1);
    snapshot("panel-list-hot-key-down");
    ASSERT_TRUE(client->xdotool("key space"));
    EXPECT_TRUE(eventually([&] { return model().openVeskID().toStdString() == selected; }))
        << model().openVeskID().toStdString();
}

// The wheel takes the list away from the keyboard's card; the next press brings the card it
// selects back into view at once, the top card too.
TEST_F(PanelListTest, UpAfterTheWheelBringsTheSelectedCardBackIntoView) {
    ASSERT_NO_FATAL_FAILURE(postMixedCards(60));
    ASSERT_NO_FATAL_FAILURE(openWithKeyboard(60));
    const std::vector<std::string> ids = panelIDs();
    ASSERT_TRUE(eventually([&] { return model().selectedVeskID().toStdString() == ids[0]; }))
        << model().selectedVeskID().toStdString();
    EXPECT_EQ(pressAtAPersonsPace("Down", {ids[1], ids[2]}), "");
    ASSERT_TRUE(pointAt(list(), false));
    ASSERT_TRUE(client->xdotool("click --repeat 60 --delay 1 5"));
    ASSERT_TRUE(runEvents(2, [&] { return !selectedUnseen(0).empty() && offset() > list()->height(); }))
        << "the wheel took the list past the selected card: " << offset();
    runEvents(0.5);
    EXPECT_EQ(pressAtAPersonsPace("Up", {ids[1], ids[0]}), "");
    runEvents(0.6);
    EXPECT_EQ(selectedUnseen(1), "");
    EXPECT_NEAR(offset(), 0, 0.5) << "the top card is seen from the list's top";
}

// There is no End key: Up from the first card goes to the last one (by way of the tool tray when
// it has tools).
// The list lands at its end, the last card in view, and every row in the view shows at once, not
// after the delay of its index.
TEST_F(PanelListTest, UpToTheLastCardShowsTheEndOfTheListAtOnce) {
    ASSERT_NO_FATAL_FAILURE(postMixedCards(60));
    ASSERT_NO_FATAL_FAILURE(openWithKeyboard(60));
    const std::vector<std::string> ids = panelIDs();
    ASSERT_TRUE(eventually([&] { return model().selectedVeskID().toStdString() == ids[0]; }))
        << model().selectedVeskID().toStdString();
    // Up from the first card goes to the tool tray's first stop when the tray has any, and Up
    // from there to the last card; without a tray it wraps to the last card at once.
    ASSERT_TRUE(client->xdotool("key Up"));
    ASSERT_TRUE(eventually([&] { return model().selectedVeskID().toStdString() != ids[0]; }));
    if (model().selectedVeskID().isEmpty()) {
        ASSERT_FALSE(model().selectedToolID().isEmpty());
        ASSERT_TRUE(client->xdotool("key Up"));
    }
    ASSERT_TRUE(eventually([&] { return model().selectedVeskID().toStdString() == ids.back(); }))
        << model().selectedVeskID().toStdString() << " for " << ids.back();
    // The arrival of a row takes its motion, about a third of a second; a row made late that
    // waited its index would wait 1.7 s more.
    EXPECT_TRUE(runEvents(0.8, [&] { return selectedInView() && emptyPlaceInView().empty(); }))
        << emptyPlaceInView() << "; selected in view: " << selectedInView();
    runEvents(0.8);
    EXPECT_TRUE(selectedInView());
    EXPECT_EQ(emptyPlaceInView(), "");
    EXPECT_NEAR(offset(), maxOffset(), 0.5) << "the list stands at its end";
    snapshot("panel-list-end");
}

// A fast turn of the wheel down the list, further than the two screenfuls below the view whose
// rows are made ahead: the rows it brings into the view are made as it lands and show at once,
// not after the delay of their index (unit 30 would wait 0.9 s).
TEST_F(PanelListTest, AFastWheelShowsTheRowsItBringsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(postMixedCards(60));
    ASSERT_NO_FATAL_FAILURE(openWithKeyboard(60));
    ASSERT_TRUE(pointAt(list(), false));
    const double screenful = list()->height();
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        const double before = offset();
        ASSERT_TRUE(client->xdotool("click --repeat 100 --delay 1 5"));
        ASSERT_TRUE(runEvents(2, [&] { return offset() > before + 2.5 * screenful || offset() >= maxOffset() - 0.5; }))
            << offset() << " of " << maxOffset();
        // A row the wheel brings stands whole as it is made, with no motion (a row that waited its
        // index would still stand at opacity 0 for most of a second).
        EXPECT_TRUE(runEvents(0.5, [&] { return emptyPlaceInView().empty(); })) << emptyPlaceInView();
        if (turn == 0) snapshot("panel-list-wheel");
        // The keyboard's card, the first, does not pull the list back as the rows are made.
        const double landed = offset();
        runEvents(0.6);
        EXPECT_GE(offset(), landed - 0.5) << "the list stays where the wheel took it";
    }
}

// The wheel turned fast over the open list, back and forth, so that rows are still to be made
// as it lands; the notch closed while they are, opened and wheeled again; the cards leave as the
// list moves; then the application quits: no view reports a fault at any point, nor once
// everything has gone and the event loop has run what was left for later.
TEST_F(PanelListTest, WheelingTheListThenClosingAndQuittingReportsNoFault) {
    ASSERT_NO_FATAL_FAILURE(postMixedCards(60));
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_NO_FATAL_FAILURE(openWithKeyboard(60));
        ASSERT_TRUE(pointAt(list(), false));
        for (int turn = 0; turn < 3; ++turn) {
            ASSERT_TRUE(client->xdotool("click --repeat 60 --delay 1 5"));
            runEvents(0.05);
            ASSERT_TRUE(client->xdotool("click --repeat 30 --delay 1 4"));
            runEvents(0.05);
        }
        ASSERT_TRUE(client->xdotool("click --repeat 60 --delay 1 5"));
        if (opening == 0) {
            // Closed from the keyboard as rows the wheel brought are being made.
            root->notches()->activeController()->toggle();
            ASSERT_TRUE(eventually([&] { return !model().isExpanded(); }));
            runEvents(1.0);
        }
    }
    EXPECT_EQ(qmlFaults.text(), "") << "while the list was wheeled and closed";
    // The list moved, so that rows come near to be made at the next turn, and in the same turn
    // its cards leave the panel, their rows with them.
    runEvents(1.0);
    ASSERT_GT(maxOffset(), 0);
    model().setListOffset(maxOffset() / 2);
    root->store().removeAll("webhook");
    ASSERT_TRUE(eventually([&] { return unitSlots().size() < 60; })) << unitSlots().size();
    runEvents(1.0);
    EXPECT_EQ(qmlFaults.text(), "") << "as the rows went while the list moved";
    // Quit, as the Quit command asks for it.
    bool stopped = false;
    root->stop([&] { stopped = true; });
    runEvents(10, [&] { return stopped; });
    root.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    runEvents(1.0);
    EXPECT_EQ(qmlFaults.text(), "") << "as the application quit";
}

}  // namespace panel_list_xvfb_test
}  // namespace nimbril::testing
