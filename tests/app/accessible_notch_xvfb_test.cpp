// The notch in the running application as a screen reader meets it: the desktop's accessibility
// bus of the test's own, a listener on it that reads each event's source, and keys typed through
// the tests' X server. What the notch shows is named in the tree, the keyboard's moves are heard as
// focus, and a tool's controls are reached with Tab.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "app/layout/layout_store.h"
#include "app/layout/starter_setup.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/notch_window_controller.h"
#include "app/notch/search/search_page.h"
#include "tests/app/accessible_app_fixture.h"
#include "tests/support/loopback_request.h"
#include "tests/support/qt_event_loop.h"

namespace nimbril::testing {
namespace accessible_notch_xvfb_test {

class AccessibleNotchTest : public AccessibleAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AccessibleAppTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(connectClient());
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
        // The layout a fresh profile starts from: a calendar card, the timer's and the weather's
        // tiles, the pet in an ear and the tool tray.
        root->layoutStore().replace(starterLayout(StarterSetup::Essentials));
    }

    NotchViewModel& model() { return site().viewModel(); }

    // Opens the notch as its toggle key does, holding the keyboard, with the first card chosen.
    void openWithKeyboard() {
        root->notches()->activeController()->toggle();
        ASSERT_TRUE(eventually([&] { return model().isExpanded() && site().panel().isActive(); }));
        // The rows' arrival.
        runEvents(1.0);
    }

    // Posts a card through the local API as a script does.
    void post(const nlohmann::json& card) {
        std::ifstream file(temp / "support" / "webhook.json");
        const auto endpoint = nlohmann::json::parse(file, nullptr, false);
        ASSERT_TRUE(endpoint.is_object());
        const auto port = static_cast<std::uint16_t>(endpoint.value("port", 0));
        const std::string body = card.dump();
        const std::string request =
            "POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
            endpoint.value("token", std::string()) +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body;
        auto posted = std::async(std::launch::async, [&] { return loopbackRequest(port, request); });
        ASSERT_TRUE(
            runEvents(20, [&] { return posted.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        const std::string answer = posted.get();
        ASSERT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer.substr(0, 300);
    }

    // The starter layout's month card and the name its element carries.
    VeskPtr monthCard() {
        for (const VeskPtr& vesk : root->store().vesks())
            if (vesk->payload.layout() == Layout::Month) return vesk;
        return nullptr;
    }
    static std::string spokenTitle(const Vesk& vesk) {
        return vesk.payload.title + (vesk.payload.subtitle ? ", " + *vesk.payload.subtitle : "");
    }

    // The names of the elements the listener heard take the focus, in order.
    std::vector<std::string> focusedNames() {
        std::vector<std::string> names;
        for (const AccessibleEvent& event : listener->events())
            if (event.type == "object:state-changed:focused" && event.detail1 == 1 &&
                (names.empty() || names.back() != event.source.name))
                names.push_back(event.source.name);
        return names;
    }
    // Presses `key` and waits until a new element is heard taking the focus; its name, or empty.
    std::string pressAndHearFocus(const std::string& key) {
        const std::size_t before = focusedNames().size();
        if (!client->xdotool("key " + key)) return {};
        std::string heard;
        runEvents(10, [&] {
            const std::vector<std::string> names = focusedNames();
            if (names.size() > before) heard = names.back();
            return !heard.empty();
        });
        // Anything else the same press said comes in meanwhile.
        runEvents(0.3);
        const std::vector<std::string> names = focusedNames();
        return names.size() > before ? names.back() : heard;
    }

    // The tree once `ready` holds of it: the sources post their cards a while after the start.
    std::vector<AccessibleNode> treeWhen(const std::function<bool(const std::vector<AccessibleNode>&)>& ready) {
        std::vector<AccessibleNode> read;
        for (int tries = 0; tries < 20; ++tries) {
            read = tree();
            if (ready(read)) break;
            runEvents(0.5);
        }
        return read;
    }
    // The shown label of the closed notch: its ears.
    static std::string earsName(const std::vector<AccessibleNode>& tree) {
        for (const AccessibleNode& node : tree)
            if (node.object.role == "label" && node.showing()) return node.object.name;
        return {};
    }

    // The first element of the tree whose name starts with `prefix`.
    static const AccessibleNode* startingWith(const std::vector<AccessibleNode>& tree, const std::string& prefix) {
        for (const AccessibleNode& node : tree)
            if (node.object.name.starts_with(prefix)) return &node;
        return nullptr;
    }
    // The elements heard taking the focus since the listener started, other than `except`.
    std::vector<std::string> focusedOtherThan(const std::string& except) {
        std::vector<std::string> others;
        for (const std::string& name : focusedNames())
            if (name != except) others.push_back(name);
        return others;
    }

    static const AccessibleNode* named(const std::vector<AccessibleNode>& tree, const std::string& name) {
        for (const AccessibleNode& node : tree)
            if (node.object.name == name) return &node;
        return nullptr;
    }
    static int countNamed(const std::vector<AccessibleNode>& tree, const std::string& name) {
        int count = 0;
        for (const AccessibleNode& node : tree) count += node.object.name == name;
        return count;
    }
};

// Every card of the open notch is one element named by its label: a list card by its summary, a
// tile by its value and state, the month card as an element of its own that holds its days; what
// is laid out but hidden is not there, and a card's update re-announces no other name.
TEST_F(AccessibleNotchTest, TheOpenNotchNamesEachCardOnceByItsLabel) {
    ASSERT_NO_FATAL_FAILURE(post({{"id", "deploys"},
                                  {"title", "Deploys"},
                                  {"state", "running"},
                                  {"layout", "list"},
                                  {"data",
                                   {{"items",
                                     {{{"id", "api"}, {"title", "api"}, {"state", "failure"}},
                                      {{"id", "web"}, {"title", "web"}, {"state", "success"}},
                                      {{"id", "docs"}, {"title", "docs"}, {"state", "running"}}}}}}}));
    ASSERT_TRUE(eventually([&] { return monthCard() != nullptr; })) << "the starter layout places a calendar";
    ASSERT_NO_FATAL_FAILURE(openWithKeyboard());
    const VeskPtr month = monthCard();

    const std::vector<AccessibleNode> shown = tree();
    SCOPED_TRACE(describeTree(shown));
    EXPECT_EQ(countNamed(shown, "Deploys, 3 items, 1 failed, 1 finished, running"), 1);

    // The timer's tile says its time left and its state, not its title alone.
    const AccessibleNode* timer = nullptr;
    for (const AccessibleNode& node : shown)
        if (node.object.name.starts_with("Timer")) timer = &node;
    ASSERT_NE(timer, nullptr);
    EXPECT_NE(timer->object.name.find(" left"), std::string::npos) << timer->object.name;
    EXPECT_TRUE(timer->object.name.ends_with(", idle")) << timer->object.name;

    // The month card is an element of its own, and its days are inside it.
    const std::string monthName = spokenTitle(*month);
    ASSERT_EQ(countNamed(shown, monthName), 1) << monthName;
    const auto card = std::find_if(shown.begin(), shown.end(),
                                   [&](const AccessibleNode& node) { return node.object.name == monthName; });
    const auto firstDay = std::find_if(card, shown.end(), [](const AccessibleNode& node) {
        return node.object.role == "push button" && !node.object.name.empty() &&
               std::isdigit(static_cast<unsigned char>(node.object.name.front()));
    });
    ASSERT_NE(firstDay, shown.end());
    EXPECT_GT(firstDay->depth, card->depth) << firstDay->object.name << " is not inside the card";
    // Each day is told apart: a day of the month before or after is not named as one of the
    // month's own days.
    std::vector<std::string> days;
    for (auto node = firstDay; node != shown.end() && node->depth > card->depth; ++node)
        if (node->object.role == "push button" && !node->object.name.empty() &&
            std::isdigit(static_cast<unsigned char>(node->object.name.front())))
            days.push_back(node->object.name);
    EXPECT_GE(days.size(), 28u);
    std::vector<std::string> sorted = days;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "two days share a name";

    // Nothing laid out and hidden is read: the agenda's "more" link with nothing more.
    for (const AccessibleNode& node : shown)
        EXPECT_FALSE(node.object.name.find(" more in ") != std::string::npos && !node.showing()) << node.object.name;
    // Nothing shown that takes the focus goes without a name.
    for (const AccessibleNode& node : shown)
        EXPECT_FALSE(node.showing() && node.object.has("focusable") && node.object.name.empty())
            << "a " << node.object.role << " at depth " << node.depth;

    // Another card's update names nothing again.
    ASSERT_NO_FATAL_FAILURE(
        post({{"id", "build"}, {"title", "Build"}, {"layout", "progress"}, {"data", {{"fraction", 0.4}}}}));
    runEvents(1.5);
    ASSERT_NO_FATAL_FAILURE(listen(AccessibilityListener::Hears::FocusSelectionAndNames));
    ASSERT_NO_FATAL_FAILURE(
        post({{"id", "build"}, {"title", "Build"}, {"layout", "progress"}, {"data", {{"fraction", 0.5}}}}));
    runEvents(1.5);
    for (const AccessibleEvent& event : listener->events()) {
        if (event.type == "object:property-change:accessible-name") {
            EXPECT_TRUE(event.source.name.starts_with("Build"))
                << "renamed: " << event.source.role << " \"" << event.source.name << "\" to \"" << event.data << "\"";
        }
    }
}

// The closed notch's ears are one element naming every chip; its chips and the hidden copy the
// ears measure are not read again, so a chip's name comes once as the ears come back.
TEST_F(AccessibleNotchTest, TheEarsAreOneElement) {
    const std::vector<AccessibleNode> closed =
        treeWhen([](const std::vector<AccessibleNode>& read) { return !earsName(read).empty(); });
    const std::string ears = earsName(closed);
    ASSERT_FALSE(ears.empty()) << describeTree(closed);
    EXPECT_EQ(countNamed(closed, ears), 1) << describeTree(closed);

    ASSERT_NO_FATAL_FAILURE(listen(AccessibilityListener::Hears::FocusSelectionAndNames));
    ASSERT_NO_FATAL_FAILURE(openWithKeyboard());
    ASSERT_TRUE(client->xdotool("key Escape"));
    ASSERT_TRUE(eventually([&] { return model().presentationName() == QStringLiteral("compact"); }));
    runEvents(1.5);
    int heard = 0;
    for (const AccessibleEvent& event : listener->events())
        heard += event.type == "object:property-change:accessible-name" && event.source.name == ears;
    EXPECT_LE(heard, 1) << ears;
}

// The search field is editable text named by its prompt, and what is typed reaches it.
TEST_F(AccessibleNotchTest, TheSearchFieldIsEditableTextNamedByItsPrompt) {
    ASSERT_NO_FATAL_FAILURE(openWithKeyboard());
    ASSERT_NO_FATAL_FAILURE(listen());
    ASSERT_TRUE(client->xdotool("type qr"));
    ASSERT_TRUE(eventually([&] { return model().searchQuery() == QStringLiteral("qr"); }));
    runEvents(1.0);
    const std::vector<AccessibleNode> shown = tree();
    const AccessibleNode* field = named(shown, std::string(SearchPage::kPlaceholder));
    ASSERT_NE(field, nullptr) << describeTree(shown);
    EXPECT_EQ(field->object.role, "text");
    EXPECT_TRUE(field->object.has("editable"));
    EXPECT_TRUE(field->showing());
    std::string typed;
    for (const AccessibleEvent& event : listener->events())
        if (event.type == "object:text-changed:insert" && event.source.name == SearchPage::kPlaceholder)
            typed += event.data;
    EXPECT_NE(typed.find("qr"), std::string::npos) << "inserted: \"" << typed << "\"";
}

// The arrows' moves over the cards and the tray are heard as focus on each stop's own element;
// every stop is a card the panel draws.
TEST_F(AccessibleNotchTest, TheArrowsMoveTheFocusOverTheCardsAndTheTray) {
    ASSERT_TRUE(eventually([&] { return monthCard() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(openWithKeyboard());
    const VeskPtr month = monthCard();
    ASSERT_EQ(model().selectedVeskID().toStdString(), month->payload.id) << "the keyboard opens on the first card";
    ASSERT_NO_FATAL_FAILURE(listen(AccessibilityListener::Hears::FocusSelectionAndNames));

    const std::string timer = pressAndHearFocus("Down");
    EXPECT_TRUE(timer.starts_with("Timer, ")) << "heard \"" << timer << "\"";
    const VeskPtr chosen = root->store().vesk(model().selectedVeskID().toStdString());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->payload.title, "Timer") << "the first Down lands on the card drawn below the calendar";
    const std::string weather = pressAndHearFocus("Down");
    EXPECT_TRUE(weather.starts_with("Weather")) << "heard \"" << weather << "\"";
    EXPECT_EQ(pressAndHearFocus("Down"), "Image");
    EXPECT_EQ(pressAndHearFocus("Right"), "PDF");
    EXPECT_EQ(pressAndHearFocus("Up"), weather);
    snapshot("AccessibleNotchTest.weather");
}

// While a page covers the panel's list, the list's cards are not in the tree at all, as they are
// not on the screen; back on the list, and after the notch closes and opens again, they are there
// again. A screen reader listens all along, as pages come and go.
TEST_F(AccessibleNotchTest, ACoveredListIsNotInTheTree) {
    ASSERT_TRUE(eventually([&] { return monthCard() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(listen(AccessibilityListener::Hears::Everything));
    ASSERT_NO_FATAL_FAILURE(openWithKeyboard());
    const std::string monthName = spokenTitle(*monthCard());
    {
        const std::vector<AccessibleNode> list = tree();
        ASSERT_NE(named(list, monthName), nullptr) << describeTree(list);
        ASSERT_NE(startingWith(list, "Timer, "), nullptr) << describeTree(list);
    }
    struct Page {
        const char* name;
        std::function<void()> open;
        QString shownItem;
    };
    const Page pages[] = {
        {"a tool", [&] { model().openTool(QStringLiteral("tool.pdf")); }, QStringLiteral("toolPage")},
        {"the search", [&] { ASSERT_TRUE(client->xdotool("type q")); }, QStringLiteral("searchInput")},
        {"All Tools", [&] { model().openTool(QStringLiteral("nimbril.all-tools")); }, QStringLiteral("allToolsPage")},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        ASSERT_NO_FATAL_FAILURE(page.open());
        ASSERT_TRUE(eventually([&] { return !shown(page.shownItem).empty(); }));
        // The list's leaving and the page's coming.
        runEvents(1.0);
        const std::vector<AccessibleNode> covered = tree();
        EXPECT_EQ(named(covered, monthName), nullptr) << describeTree(covered);
        EXPECT_EQ(startingWith(covered, "Timer, "), nullptr) << describeTree(covered);
        EXPECT_EQ(startingWith(covered, "Weather"), nullptr) << describeTree(covered);

        ASSERT_TRUE(client->xdotool("key Escape"));
        ASSERT_TRUE(eventually([&] { return model().openToolID().isEmpty(); }));
        runEvents(1.0);
        const std::vector<AccessibleNode> back = tree();
        EXPECT_NE(named(back, monthName), nullptr) << describeTree(back);
        const AccessibleNode* timer = startingWith(back, "Timer, ");
        ASSERT_NE(timer, nullptr) << describeTree(back);
        EXPECT_TRUE(timer->showing());
    }
    for (int round = 0; round < 3; ++round) {
        root->notches()->activeController()->toggle();
        ASSERT_TRUE(eventually([&] { return model().presentationName() == QStringLiteral("compact"); }));
        runEvents(0.5);
        ASSERT_NO_FATAL_FAILURE(openWithKeyboard());
    }
    const std::vector<AccessibleNode> reopened = tree();
    EXPECT_NE(named(reopened, monthName), nullptr) << describeTree(reopened);
    EXPECT_TRUE(listener->running()) << listener->errors();
}

// The results that come under the search field as it is typed in leave the screen reader in the
// field; the arrows take it to the result they reach, and typing again brings it back to the
// field.
TEST_F(AccessibleNotchTest, ASearchResultIsHeardWhenTheArrowsReachIt) {
    ASSERT_NO_FATAL_FAILURE(openWithKeyboard());
    ASSERT_NO_FATAL_FAILURE(listen(AccessibilityListener::Hears::Everything));
    const std::string field(SearchPage::kPlaceholder);
    ASSERT_TRUE(client->xdotool("type t"));
    ASSERT_TRUE(eventually([&] { return model().searchQuery() == QStringLiteral("t"); }));
    // The results come, the top hit selected.
    ASSERT_TRUE(eventually([&] { return shown(QStringLiteral("searchRowTitle")).size() >= 2; }));
    runEvents(1.5);
    EXPECT_EQ(focusedOtherThan(field), std::vector<std::string>{}) << "the typing moved the focus";

    const std::string second = pressAndHearFocus("Down");
    EXPECT_FALSE(second.empty());
    EXPECT_NE(second, field);
    EXPECT_EQ(model().searchSelection(), 1);
    const std::string top = pressAndHearFocus("Up");
    EXPECT_FALSE(top.empty()) << "Up is heard on the top hit";
    EXPECT_NE(top, second);
    EXPECT_NE(top, field);
    EXPECT_EQ(model().searchSelection(), 0);

    listener->clear();
    ASSERT_TRUE(client->xdotool("type i"));
    ASSERT_TRUE(eventually([&] { return model().searchQuery() == QStringLiteral("ti"); }));
    runEvents(1.5);
    EXPECT_EQ(focusedNames(), std::vector<std::string>{field}) << "typing leads back to the field";

    // With the arrows' choice let go, the results' next change names no result as the focus.
    listener->clear();
    ASSERT_TRUE(client->xdotool("key BackSpace"));
    ASSERT_TRUE(eventually([&] { return model().searchQuery() == QStringLiteral("t"); }));
    runEvents(1.5);
    ASSERT_TRUE(client->xdotool("key BackSpace"));
    ASSERT_TRUE(eventually([&] { return model().searchQuery().isEmpty(); }));
    runEvents(1.0);
    EXPECT_EQ(focusedOtherThan(field), std::vector<std::string>{});
    EXPECT_TRUE(listener->running()) << listener->errors();
}

// In the PDF tool, Tab and Shift+Tab walk its controls in their order; Escape still leads out.
TEST_F(AccessibleNotchTest, TabWalksAToolsControlsInOrder) {
    ASSERT_NO_FATAL_FAILURE(openWithKeyboard());
    model().openTool(QStringLiteral("tool.pdf"));
    ASSERT_TRUE(eventually([&] { return !shown(QStringLiteral("toolPage")).empty(); }));
    runEvents(1.0);
    ASSERT_NO_FATAL_FAILURE(listen(AccessibilityListener::Hears::FocusSelectionAndNames));

    // The pages field has the keys as the page comes; Tab goes on from it, round the page.
    ASSERT_TRUE(eventually([&] {
        QQuickItem* focused = site().panel().view()->window()->activeFocusItem();
        return focused && focused->objectName() == QStringLiteral("textInputLine");
    }));
    const std::vector<std::string> order = {"PNG",     "JPEG",      "Merge",   "Compress",        "Split",
                                            "Extract", "To Images", "Choose…", "Pages to extract"};
    for (const std::string& control : order) EXPECT_EQ(pressAndHearFocus("Tab"), control);
    EXPECT_EQ(pressAndHearFocus("shift+Tab"), "Choose…");
    EXPECT_EQ(pressAndHearFocus("shift+Tab"), "To Images");
    snapshot("AccessibleNotchTest.toImages");

    // Space presses the control the keyboard reached.
    for (int i = 0; i < 5; ++i) pressAndHearFocus("shift+Tab");
    ASSERT_EQ(focusedNames().back(), "JPEG");
    ASSERT_TRUE(client->xdotool("key space"));
    EXPECT_TRUE(eventually([&] {
        for (const AccessibleEvent& event : listener->events())
            if (event.type == "object:state-changed:checked" && event.detail1 == 1 && event.source.name == "JPEG")
                return true;
        return false;
    })) << "JPEG was not chosen";

    ASSERT_TRUE(client->xdotool("key Escape"));
    EXPECT_TRUE(eventually([&] { return model().openToolID().isEmpty(); })) << model().openToolID().toStdString();
}

}  // namespace accessible_notch_xvfb_test
}  // namespace nimbril::testing
