// The settings window in the running application as a screen reader meets it: the desktop's
// accessibility bus of the test's own, a listener on it that reads each event's source, and keys
// typed through the tests' X server.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app/app_root.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/notch_window_controller.h"
#include "app/shell/url_commands.h"
#include "app/system/app_settings_object.h"
#include "tests/app/accessible_app_fixture.h"
#include "tests/app/settings_window_test.h"
#include "tests/support/qt_event_loop.h"

namespace nimbril::testing {
namespace accessible_settings_xvfb_test {

const std::vector<std::string> kPanes{"general", "extensions", "agents", "webhooks", "feedback", "about"};

// A key press and the element a screen reader then hears take the focus, as "role name".
struct Heard {
    const char* keys;
    const char* focus;
};

class AccessibleSettingsTest : public SettingsWindowTest<AccessibleAppTest> {
protected:
    // The shown items of the window that are of Qt's class `type` ("QQuickComboBox"), in tree order.
    static std::vector<QQuickItem*> shownOfType(QQuickWindow* window, const char* type) {
        std::vector<QQuickItem*> found;
        std::vector<QQuickItem*> stack{window->contentItem()};
        while (!stack.empty()) {
            QQuickItem* item = stack.back();
            stack.pop_back();
            if (!item->isVisible()) continue;
            if (item->inherits(type)) found.push_back(item);
            const auto children = item->childItems();
            for (auto child = children.rbegin(); child != children.rend(); ++child) stack.push_back(*child);
        }
        return found;
    }
    // Each element the listener heard take the focus since it last forgot, as "role name".
    std::vector<std::string> heardFocused() {
        std::vector<std::string> heard;
        for (const AccessibleEvent& event : listener->events())
            if (event.type == "object:state-changed:focused" && event.detail1 == 1)
                heard.push_back(event.source.role + " " + event.source.name);
        return heard;
    }
    // Presses the step's keys and expects the listener to hear its element take the focus last.
    void expectHeard(const Heard& step) {
        listener->clear();
        ASSERT_TRUE(client->xdotool(std::string("key ") + step.keys));
        runEvents(10, [&] {
            const auto heard = heardFocused();
            return !heard.empty() && heard.back() == step.focus;
        });
        // Anything else the same press says comes in meanwhile.
        runEvents(0.5);
        const auto heard = heardFocused();
        std::string all;
        for (const std::string& one : heard) all += "\n  " + one;
        ASSERT_FALSE(heard.empty()) << step.keys << ": nothing heard";
        EXPECT_EQ(heard.back(), step.focus) << step.keys << ", heard:" << all;
    }

    // Opens each shown combo box's list from the keyboard, moves down one and takes it, as a
    // person does with Space, Down and Return.
    void useEveryList(QQuickWindow* window) {
        for (QQuickItem* combo : shownOfType(window, "QQuickComboBox")) {
            SCOPED_TRACE(combo->property("displayText").toString().toStdString());
            combo->forceActiveFocus(Qt::TabFocusReason);
            ASSERT_TRUE(eventually([&] { return combo->hasActiveFocus(); }));
            QObject* popup = combo->property("popup").value<QObject*>();
            ASSERT_NE(popup, nullptr);
            ASSERT_TRUE(client->xdotool("key space"));
            ASSERT_TRUE(eventually([&] { return popup->property("opened").toBool(); })) << "the list did not open";
            ASSERT_TRUE(client->xdotool("key Down"));
            runEvents(0.3);
            ASSERT_TRUE(client->xdotool("key Return"));
            ASSERT_TRUE(eventually([&] { return !popup->property("visible").toBool(); })) << "the list did not close";
        }
    }
};

// An order of the panes in which each pane comes straight after every other pane once: a round
// over every ordered pair, from the first pane and back to it.
std::vector<std::string> everyPaneAfterEveryOther() {
    std::vector<std::vector<std::size_t>> left(kPanes.size());
    for (std::size_t from = 0; from < kPanes.size(); ++from)
        for (std::size_t to = 0; to < kPanes.size(); ++to)
            if (to != from) left[from].push_back(to);
    std::vector<std::size_t> path{0};
    std::vector<std::size_t> round;
    while (!path.empty()) {
        const std::size_t at = path.back();
        if (left[at].empty()) {
            round.push_back(at);
            path.pop_back();
        } else {
            path.push_back(left[at].back());
            left[at].pop_back();
        }
    }
    std::vector<std::string> order;
    for (auto pane = round.rbegin(); pane != round.rend(); ++pane) order.push_back(kPanes[*pane]);
    return order;
}

// The settings' panes go while a listener reads every event's source as a screen reader does:
// each pane gives way straight to every other pane, a pane that has a combo box having used its
// list from the keyboard first; the window is closed and opened again; then the notch opens, a
// tool's page, the search and quick add come and go, and it closes. The run ends with the window
// closed and the application gone, the listener still listening.
TEST_F(AccessibleSettingsTest, EveryPaneGoesAfterEveryOtherWithItsListUsedWhileAScreenReaderListens) {
    ASSERT_NO_FATAL_FAILURE(listen());
    ASSERT_NE(openSettings("general"), nullptr);
    // The bridge speaks to the test's bus: the window is on it, or nothing below could fail.
    const auto before = tree();
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](const AccessibleNode& node) {
        return node.object.role == "frame" && node.object.name == "Nimbril Settings";
    })) << describeTree(before);
    const std::vector<std::string> order = everyPaneAfterEveryOther();
    ASSERT_EQ(order.size(), kPanes.size() * (kPanes.size() - 1) + 1);
    for (std::size_t step = 1; step < order.size(); ++step) {
        SCOPED_TRACE(order[step - 1] + " then " + order[step]);
        QQuickWindow* window = settingsWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_NO_FATAL_FAILURE(useEveryList(window));
        ASSERT_NE(openSettings(order[step]), nullptr);
    }
    // The window goes with its panes, and comes again.
    for (const std::string pane : {"general", "feedback"}) {
        SCOPED_TRACE("closed on " + pane);
        QQuickWindow* window = openSettings(pane);
        ASSERT_NE(window, nullptr);
        ASSERT_NO_FATAL_FAILURE(useEveryList(window));
        window->close();
        ASSERT_TRUE(eventually([&] { return settingsWindow() == nullptr; }));
        runEvents(1.0);
    }
    ASSERT_NE(openSettings("extensions"), nullptr);
    // The notch's pages go as well: a tool's page opened and left, the search typed into and
    // left, quick add opened and closed.
    NotchViewModel& notch = site().viewModel();
    NotchWindowController& controller = *root->notches()->activeController();
    const auto closeTheNotch = [&] {
        if (notch.isExpanded()) controller.toggle();
        ASSERT_TRUE(eventually([&] { return !notch.isExpanded(); }));
        runEvents(1.0);
    };
    controller.toggle();
    ASSERT_TRUE(eventually([&] { return notch.isExpanded() && site().panel().isActive(); }));
    runEvents(1.0);
    notch.openTool(QStringLiteral("tool.pdf"));
    ASSERT_TRUE(eventually([&] { return !shown(QStringLiteral("toolPage")).empty(); }));
    runEvents(0.5);
    ASSERT_TRUE(client->xdotool("key Escape"));
    ASSERT_TRUE(eventually([&] { return notch.openToolID().isEmpty(); })) << notch.openToolID().toStdString();
    runEvents(0.5);
    ASSERT_TRUE(client->xdotool("type qr"));
    ASSERT_TRUE(eventually([&] { return notch.searchQuery() == QStringLiteral("qr"); }));
    runEvents(0.5);
    // Escape hands the keyboard back; the search goes with the notch.
    ASSERT_TRUE(client->xdotool("key Escape"));
    ASSERT_TRUE(eventually([&] { return !controller.needsKeyboard(); }));
    ASSERT_NO_FATAL_FAILURE(closeTheNotch());
    controller.quickAdd();
    ASSERT_TRUE(eventually([&] { return notch.openToolID() == QStringLiteral("nimbril.quick-add"); }));
    runEvents(0.5);
    ASSERT_TRUE(client->xdotool("key Escape"));
    ASSERT_TRUE(eventually([&] { return notch.openToolID().isEmpty(); })) << notch.openToolID().toStdString();
    ASSERT_NO_FATAL_FAILURE(closeTheNotch());
    EXPECT_TRUE(listener->running()) << listener->errors();
    // Heard at all: the listener read the focus arriving on a combo box whose list was used.
    bool focusHeard = false;
    for (const AccessibleEvent& event : listener->events())
        focusHeard = focusHeard || (event.type == "object:state-changed:focused" && event.detail1 == 1 &&
                                    event.source.name == "Show on");
    EXPECT_TRUE(focusHeard) << listener->events().size() << " events heard";
}

// What a screen reader says of the General pane's controls is what their rows say, and a range
// is the range the control takes.
TEST_F(AccessibleSettingsTest, EveryControlOfTheGeneralPaneIsNamedByItsLabel) {
    root->settings().setProperty("workingHoursEnabled", true);
    ASSERT_NE(openSettings("general"), nullptr);
    const auto nodes = tree();
    ASSERT_FALSE(nodes.empty());
    const auto find = [&](const std::string& role, const std::string& name) -> const AccessibleNode* {
        for (const AccessibleNode& node : nodes)
            if (node.object.role == role && node.object.name == name && node.showing()) return &node;
        return nullptr;
    };
    struct Named {
        std::string role;
        std::string name;
    };
    const Named expected[] = {
        {"list", "Settings"},
        {"list item", "General"},
        {"list item", "Vesks"},
        {"list item", "Agents"},
        {"list item", "Command Line"},
        {"list item", "Feedback"},
        {"list item", "About"},
        {"combo box", "Show on"},
        {"combo box", "Tuck away over fullscreen apps"},
        {"combo box", "Remind me about unanswered questions"},
        {"slider", "Hover delay"},
        {"spin button", "From hours"},
        {"spin button", "From minutes"},
        {"spin button", "To hours"},
        {"spin button", "To minutes"},
        {"page tab list", "Expand on"},
    };
    for (const Named& named : expected)
        EXPECT_NE(find(named.role, named.name), nullptr) << named.role << " \"" << named.name << "\"\n"
                                                         << describeTree(nodes);
    const AccessibleNode* slider = find("slider", "Hover delay");
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->value.has_value());
    EXPECT_EQ(slider->value->minimum, 0);
    EXPECT_EQ(slider->value->maximum, 400);
    const AccessibleNode* hours = find("spin button", "From hours");
    ASSERT_NE(hours, nullptr);
    ASSERT_TRUE(hours->value.has_value());
    EXPECT_EQ(hours->value->maximum, 23);
    // Nothing the keyboard can reach goes without a name.
    for (const AccessibleNode& node : nodes) {
        if (node.showing() && node.object.has("focusable") && node.object.role != "text" &&
            node.object.role != "scroll bar") {
            EXPECT_NE(node.object.name, "") << node.object.role << " without a name\n" << describeTree(nodes);
        }
    }
}

// Tab goes round the window's stops, the sidebar among them, each said by its name; the arrows
// move the segment's choice, and that choice is the setting.
TEST_F(AccessibleSettingsTest, TabReachesTheSidebarAndTheSegmentsArrowsSetWhatTheyShow) {
    ASSERT_NO_FATAL_FAILURE(listen(AccessibilityListener::Hears::FocusSelectionAndNames));
    QQuickWindow* window = openSettings("general");
    ASSERT_NE(window, nullptr);
    // The names said as the focus arrives, in order, over two rounds of Tab at most.
    std::vector<std::string> said;
    const auto focusedSince = [&](std::size_t from) {
        std::vector<std::string> names;
        const auto& events = listener->events();
        for (std::size_t i = from; i < events.size(); ++i)
            if (events[i].type == "object:state-changed:focused" && events[i].detail1 == 1)
                names.push_back(events[i].source.role + " " + events[i].source.name);
        return names;
    };
    listener->clear();
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(client->xdotool("key Tab"));
        runEvents(0.25);
    }
    runEvents(1.0);
    said = focusedSince(0);
    std::string all;
    for (const std::string& name : said) all += name + "\n";
    EXPECT_NE(std::find(said.begin(), said.end(), "list item General"), said.end()) << all;
    for (const std::string name :
         {"combo box Show on", "slider Hover delay", "combo box Remind me about unanswered questions"})
        EXPECT_NE(std::find(said.begin(), said.end(), name), said.end()) << name << "\n" << all;
    for (const std::string& name : said)
        EXPECT_NE(name.back(), ' ') << "a stop without a name: " << name << "\n" << all;

    // The segment's arrows set what they show chosen.
    ASSERT_EQ(root->settings().property("expandTrigger").toString(), "hover");
    QQuickItem* hover = nullptr;
    for (QQuickItem* button : shownOfType(window, "QQuickAbstractButton"))
        if (button->property("text").toString() == "Hover") hover = button;
    ASSERT_NE(hover, nullptr);
    hover->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(client->xdotool("key Right"));
    EXPECT_TRUE(eventually([&] { return root->settings().property("expandTrigger").toString() == "click"; }));
}

// Cleared from the keyboard, a shortcut's clear button hides and the keys go on from the
// recorder beside it.
TEST_F(AccessibleSettingsTest, ClearingAShortcutLeavesTheKeysOnItsRecorder) {
    root->settings().setProperty("toggleHotKey", QVariantMap{{"keyCode", 11}, {"carbonModifiers", 4352}});
    QQuickWindow* window = openSettings("general");
    ASSERT_NE(window, nullptr);
    QQuickItem* clear = nullptr;
    for (QQuickItem* button : shownOfType(window, "QQuickToolButton"))
        if (button->objectName() == "toggleShortcutClear") clear = button;
    ASSERT_NE(clear, nullptr);
    clear->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return clear->hasActiveFocus(); }));
    ASSERT_TRUE(client->xdotool("key space"));
    ASSERT_TRUE(eventually([&] { return !clear->isVisible(); }));
    QQuickItem* focused = window->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), "toggleShortcutButton");
    snapshot("settings-recorder-after-clear");
}

// The pane keys are heard: the sidebar says each pane they bring, from a control of the pane
// that goes or from the sidebar itself.
TEST_F(AccessibleSettingsTest, ThePaneKeysAreHeardAsTheSidebarsRow) {
    QQuickWindow* window = openSettings("webhooks");
    ASSERT_NE(window, nullptr);
    const auto buttons = shownOfType(window, "QQuickAbstractButton");
    ASSERT_FALSE(buttons.empty());
    buttons.front()->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return buttons.front()->hasActiveFocus(); }));
    ASSERT_NO_FATAL_FAILURE(listen(AccessibilityListener::Hears::FocusSelectionAndNames));
    // Between the Agents and Command Line panes: while a screen reader listens, Qt's bridge survives
    // their going, and they hold no switch or tab button, which Qt Quick Controls 6.4 leaks when it
    // makes one then.
    const Heard steps[] = {
        {"ctrl+shift+Tab", "list item Agents"},
        {"ctrl+Tab", "list item Command Line"},
        {"ctrl+Prior", "list item Agents"},
        {"ctrl+Next", "list item Command Line"},
    };
    for (const Heard& step : steps) ASSERT_NO_FATAL_FAILURE(expectHeard(step));
    EXPECT_TRUE(listener->running()) << listener->errors();
}

// While a combo box's list is open, the row the arrows highlight is heard by its text, the keys
// staying on the combo box; when the list closes, by Escape or by taking a row, the combo box is
// heard again, and only a taken row is the setting.
TEST_F(AccessibleSettingsTest, AnOpenListsHighlightedRowIsHeardAndThenItsComboBox) {
    QQuickWindow* window = openSettings("general");
    ASSERT_NE(window, nullptr);
    QQuickItem* showOn = nullptr;
    for (QQuickItem* combo : shownOfType(window, "QQuickComboBox"))
        if (combo->property("label").toString() == "Show on") showOn = combo;
    ASSERT_NE(showOn, nullptr);
    showOn->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return showOn->hasActiveFocus(); }));
    ASSERT_EQ(root->settings().property("displayMode").toString(), "allScreens");
    ASSERT_NO_FATAL_FAILURE(listen(AccessibilityListener::Hears::FocusSelectionAndNames));
    const Heard steps[] = {
        {"space", "menu item All screens"},
        {"Down", "menu item Screen with the pointer"},
        {"Down", "menu item Built-in screen"},
        {"Up", "menu item Screen with the pointer"},
        {"Escape", "combo box Show on"},
        {"space", "menu item All screens"},
        {"Down", "menu item Screen with the pointer"},
        {"Return", "combo box Show on"},
    };
    for (const Heard& step : steps) {
        ASSERT_NO_FATAL_FAILURE(expectHeard(step));
        EXPECT_TRUE(showOn->hasActiveFocus()) << step.keys << ": the keys left the combo box";
        if (std::string(step.keys) == "Escape") {
            EXPECT_EQ(root->settings().property("displayMode").toString(), "allScreens");
        }
    }
    EXPECT_EQ(root->settings().property("displayMode").toString(), "screenWithCursor");
    EXPECT_TRUE(listener->running()) << listener->errors();
}

}  // namespace accessible_settings_xvfb_test
}  // namespace nimbril::testing
