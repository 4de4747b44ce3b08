// The notch window on an X server of the test's own: where it hangs, what it paints and where it
// takes clicks, hovering, the keyboard, and full-screen windows.

#include "tests/app/notch_desktop_fixture.h"

#include "app/notch/drop/file_drag_rules.h"
#include "app/notch/notch_hint.h"
#include "app/platform/x11/fake_drag_proxy.h"
#include "app/platform/x11/fake_drag_selection_watch.h"
#include "app/model/list_content.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_view_model.h"
#include "app/sources/source_host.h"
#include "app/platform/scheduling/qt_background_work.h"
#include "app/tools/tool_registry.h"
#include "app/tools/tool_session.h"
#include "app/tools/tool_sessions.h"

#include <QKeyEvent>
#include <QRect>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>

#include "tests/support/painter_complaints.h"
#include "tests/support/qt_event_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <regex>

namespace nimbril::testing {
namespace notch_window_xvfb_test {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
// On a 1280 × 800 screen without a top panel the closed notch is a 64 × 24 band at the top
// centre, and the window's frame is 676 × 780 from x = 302.
constexpr PixelPoint kOnNotch{640, 6};
constexpr PixelPoint kInFrameBesideNotch{320, 300};
constexpr PixelPoint kInOpenPanel{400, 100};

using NotchWindowTest = NotchDesktopTest;

TEST_F(NotchWindowTest, HangsFromTheTopCentreOfItsScreenAboveEverything) {
    ASSERT_TRUE(startRoot());
    const std::string tree = windowTree();
    EXPECT_NE(tree.find("676x780+302+0"), std::string::npos) << tree;

    const Rect frame = site().panel().frame();
    EXPECT_EQ(frame, (Rect{302, 0, 676, 780}));
    xcb_connection_t* c = client->connection().get();
    const auto id = static_cast<xcb_window_t>(site().panel().winId());
    XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
    ASSERT_TRUE(attributes);
    EXPECT_TRUE(attributes->override_redirect) << "placed by us, not a window manager";
    EXPECT_TRUE(site().panel().flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(site().panel().flags().testFlag(Qt::WindowDoesNotAcceptFocus)) << "no keyboard until allowed";
}

TEST_F(NotchWindowTest, HearsOfEveryWebPageTheApplicationOpens) {
    ASSERT_TRUE(startRoot());
    int stepsAway = 0;
    site().controller().firstRunStepAway = [&stepsAway] { ++stepsAway; };
    root->interactions().openURL("https://example.com/a");
    root->interactions().openURL("file:///etc/passwd");
    EXPECT_EQ(stepsAway, 1);
    root->extensionHost().open("https://example.com/b");
    EXPECT_EQ(stepsAway, 2);
}

TEST_F(NotchWindowTest, PaintsOnlyItsOutlineAndLetsClicksThroughElsewhere) {
    const auto below = client->makeWindow({0, 0, 1280, 800}, kGreen);
    client->map(below);
    client->sync();
    ASSERT_TRUE(startRoot());
    EXPECT_TRUE(eventually([&] { return client->pixel(kOnNotch) == kBlack; })) << "the notch paints its band";
    snapshot("notch-closed", {302, 0, 676, 780});
    EXPECT_EQ(client->pixel(kInFrameBesideNotch), kGreen) << "inside the frame but outside the outline";
    EXPECT_EQ(client->pixel({606, 20}), kGreen) << "beside the band below its flare";

    ASSERT_TRUE(client->xdotool("mousemove 320 300 click 1"));
    EXPECT_TRUE(eventually([&] { return !client->pressesOn(below).empty(); }));
    EXPECT_EQ(client->pressesOn(below), std::vector<PixelPoint>{kInFrameBesideNotch});
}

TEST_F(NotchWindowTest, AWindowShownLaterStaysBelowTheNotch) {
    ASSERT_TRUE(startRoot());
    const auto later = client->makeWindow({0, 0, 1280, 800}, kGreen);
    client->map(later);
    EXPECT_TRUE(eventually([&] { return client->pixel(kOnNotch) == kBlack; }));
    EXPECT_EQ(client->pixel(kInFrameBesideNotch), kGreen);
    client->unmap(later);
}

TEST_F(NotchWindowTest, HoveringOpensItAndLeavingClosesIt) {
    const auto below = client->makeWindow({0, 0, 1280, 800}, kGreen);
    client->map(below);
    client->sync();
    ASSERT_TRUE(startRoot());
    auto& controller = site().controller();
    auto& model = site().viewModel();
    // The open panel's views are loaded only once the pointer comes near the notch.
    QQuickItem* notch = site().panel().view()->findChild<QQuickItem*>(QStringLiteral("notchView"));
    ASSERT_NE(notch, nullptr);
    const auto panelLoaded = [notch] {
        return QQmlExpression(qmlContext(notch), notch, QStringLiteral("loadedContents.expanded !== undefined"))
            .evaluate()
            .toBool();
    };
    runEvents(0.5);
    EXPECT_FALSE(panelLoaded()) << "nothing came near the notch yet";
    // An absolute move warps the pointer, which no device reports; the moves that count are relative.
    ASSERT_TRUE(client->xdotool("mousemove 640 500"));
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -494"));
    ASSERT_TRUE(eventually([&] { return controller.pendingDirection() == std::optional<bool>(true); }));
    EXPECT_TRUE(panelLoaded()) << "the pointer came near: the panel is getting ready";
    advance(NotchBehavior{}.hoverDelay + 0.01);
    ASSERT_TRUE(model.isExpanded());
    EXPECT_TRUE(eventually([&] { return client->pixel(kInOpenPanel) == kBlack; })) << "the open panel paints";
    snapshot("notch-open", {302, 0, 676, 780});

    // The open panel takes clicks inside; the window below does not get them.
    int pressesOnNotch = 0;
    auto reportPress = site().panel().onPressed;
    site().panel().onPressed = [&] {
        ++pressesOnNotch;
        reportPress();
    };
    ASSERT_TRUE(client->xdotool("mousemove_relative -- -240 94 click 1"));
    EXPECT_TRUE(eventually([&] { return pressesOnNotch == 1; }));
    EXPECT_FALSE(controller.pendingDirection().has_value()) << "the pointer is still on the open panel";
    EXPECT_TRUE(client->pressesOn(below).empty());
    EXPECT_TRUE(model.isExpanded());

    // Moving away starts the close; a while later it has closed and the desktop shows again.
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 500"));
    ASSERT_TRUE(eventually([&] { return controller.pendingDirection() == std::optional<bool>(false); }));
    advance(NotchBehavior{}.collapseDelay + 0.01);
    EXPECT_FALSE(model.isExpanded());
    EXPECT_TRUE(eventually([&] { return client->pixel(kInOpenPanel) == kGreen; }));
    EXPECT_EQ(client->pixel(kOnNotch), kBlack);
}

TEST_F(NotchWindowTest, AToolOpenedWithCopiedTextStartsWithIt) {
    ASSERT_TRUE(startRoot());
    ASSERT_EQ(root->tools().descriptors().size(), 21u) << "the built-in tools";
    // What the clipboard history's "Decode JWT" asks its host for.
    const std::string token = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl";
    root->sourceHost().onOpenTool("tool.jwt", ToolInput::text(token));
    EXPECT_TRUE(eventually([&] { return site().viewModel().openToolID() == QStringLiteral("tool.jwt"); }));
    EXPECT_TRUE(site().viewModel().isExpanded());
    const auto session = root->toolSessions().find("tool.jwt");
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->values().text("token"), token);
}

// The root with background work on Qt's thread pool, as the running application has it.
class NotchToolTest : public NotchDesktopTest {
protected:
    NotchToolTest() {
        adjust = [this](AppRoot::Platform& p) { p.services.background = background; };
    }
    QtBackgroundWork background;
};

TEST_F(NotchToolTest, CopiedJSONOpensTheJSONToolFormatted) {
    ASSERT_TRUE(startRoot());
    // What the clipboard history's "Format JSON" asks its host for.
    const std::string copied = R"({"a":[1,2]})";
    root->sourceHost().onOpenTool("tool.json", ToolInput::text(copied));
    EXPECT_TRUE(eventually([&] { return site().viewModel().openToolID() == QStringLiteral("tool.json"); }));
    const auto session = root->toolSessions().find("tool.json");
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->values().text("input"), copied);
    // The live run waits for typing to pause, works in the background and answers on the main
    // thread.
    advance(ToolSession::kLiveRunDelay);
    ASSERT_TRUE(eventually([&] { return session->blocks().size() == 2; }));
    const auto* status = session->blocks()[0].as<ToolBlock::Status>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text, "Valid JSON · 1 key · 11 bytes");
    EXPECT_EQ(status->tone, Tone::Positive);
    const auto* code = session->blocks()[1].as<ToolBlock::Code>();
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->text, "{\n  \"a\": [\n    1,\n    2\n  ]\n}");
    EXPECT_EQ(code->language, "json");
}

TEST_F(NotchWindowTest, AClickElsewhereClosesTheOpenNotch) {
    const auto below = client->makeWindow({0, 0, 1280, 800}, kGreen);
    client->map(below);
    client->sync();
    ASSERT_TRUE(startRoot());
    site().controller().setExpanded(true);
    ASSERT_TRUE(client->xdotool("mousemove 100 700 click 1"));
    EXPECT_TRUE(eventually([&] { return !site().viewModel().isExpanded(); }));
    EXPECT_EQ(client->pressesOn(below).size(), 1u) << "the click still reaches the window it was meant for";
}

TEST_F(NotchWindowTest, OpeningWithTheKeyboardTakesItAndEscapeHandsItBack) {
    const auto person = client->makeWindow({0, 400, 300, 200}, kGreen);
    client->map(person);
    client->focus(person);
    client->sync();
    ASSERT_TRUE(eventually([&] { return client->inputFocus() == person; }));
    ASSERT_TRUE(startRoot());
    auto& panel = site().panel();
    const auto ours = static_cast<xcb_window_t>(panel.winId());

    coordinator().activeController()->toggle();
    EXPECT_TRUE(site().viewModel().isExpanded());
    EXPECT_TRUE(eventually([&] { return client->inputFocus() == ours; }));
    EXPECT_TRUE(eventually([&] { return panel.isActive(); }));
    EXPECT_FALSE(panel.flags().testFlag(Qt::WindowDoesNotAcceptFocus));

    // Escape with nothing open on the panel closes the notch, through the application's key filter.
    ASSERT_TRUE(client->xdotool("key Escape"));
    EXPECT_TRUE(eventually([&] { return !site().viewModel().isExpanded(); }));
    EXPECT_TRUE(eventually([&] { return client->inputFocus() == person; })) << "typing goes on where it was";
    EXPECT_TRUE(panel.flags().testFlag(Qt::WindowDoesNotAcceptFocus));
}

TEST_F(NotchWindowTest, AFieldThatAsksForTheKeyboardGetsItAndGivesItBack) {
    const auto person = client->makeWindow({0, 400, 300, 200}, kGreen);
    client->map(person);
    client->focus(person);
    client->sync();
    ASSERT_TRUE(eventually([&] { return client->inputFocus() == person; }));
    ASSERT_TRUE(startRoot());
    site().controller().setExpanded(true);
    const auto ours = static_cast<xcb_window_t>(site().panel().winId());

    // Views ask through the bundle the notch filled in.
    site().interactions().setNeedsKeyboard(true);
    EXPECT_TRUE(eventually([&] { return client->inputFocus() == ours; }));
    site().interactions().setNeedsKeyboard(false);
    EXPECT_TRUE(eventually([&] { return client->inputFocus() == person; }));
    EXPECT_TRUE(site().panel().flags().testFlag(Qt::WindowDoesNotAcceptFocus));
}

TEST_F(NotchWindowTest, AFullScreenWindowTucksTheNotchAwayUntilItGoes) {
    // Tucking away passes through heights under a pixel: nothing paints into a surface that small.
    const PainterComplaints complaints;
    ASSERT_TRUE(startRoot());
    ASSERT_TRUE(eventually([&] { return client->pixel(kOnNotch) == kBlack; }));
    const auto root = client->connection().root();
    const auto film = client->makeWindow({0, 0, 1280, 800}, kBlue);
    client->setFullScreen(film);
    client->map(film);
    // What a window manager would do: the new window becomes the active one.
    client->setProperty(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {film});
    EXPECT_TRUE(eventually([&] { return site().viewModel().isOverFullscreenApp(); }));
    EXPECT_EQ(site().viewModel().presentationName(), QStringLiteral("tucked"));
    EXPECT_TRUE(eventually([&] { return client->pixel(kOnNotch) == kBlue; })) << "nothing of the notch paints";

    client->unmap(film);
    client->setProperty(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {XCB_NONE});
    EXPECT_TRUE(eventually([&] { return !site().viewModel().isOverFullscreenApp(); }));
    EXPECT_TRUE(eventually([&] { return client->pixel(kOnNotch) == kBlack; })) << "the notch is back";
    EXPECT_EQ(complaints.seen(), 0);
}

TEST_F(NotchWindowTest, TheActiveWindowGoingFullScreenAndBackTucksTheNotchAndBringsItBackAtOnce) {
    ASSERT_TRUE(startRoot());
    ASSERT_TRUE(eventually([&] { return client->pixel(kOnNotch) == kBlack; }));
    const auto root = client->connection().root();
    const auto player = client->makeWindow({0, 0, 1280, 800}, kBlue);
    client->map(player);
    client->setProperty(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {player});
    runEvents(0.2);
    ASSERT_FALSE(site().viewModel().isOverFullscreenApp()) << "a window as big as the screen is not full screen";

    // F11: the window stays the active one and only its state changes, twice over.
    for (int round = 0; round < 2; ++round) {
        client->setFullScreen(player);
        EXPECT_TRUE(eventually([&] { return site().viewModel().isOverFullscreenApp(); })) << round;
        EXPECT_EQ(site().viewModel().presentationName(), QStringLiteral("tucked"));
        client->setProperty(player, "_NET_WM_STATE", XCB_ATOM_ATOM, {});
        EXPECT_TRUE(eventually([&] { return !site().viewModel().isOverFullscreenApp(); })) << round;
        EXPECT_TRUE(eventually([&] { return client->pixel(kOnNotch) == kBlack; })) << "the notch is back";
    }
    client->setProperty(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {XCB_NONE});
    client->unmap(player);
}

std::ptrdiff_t stackIndex(const std::vector<xcb_window_t>& order, xcb_window_t window) {
    const auto found = std::find(order.begin(), order.end(), window);
    return found == order.end() ? -1 : found - order.begin();
}

TEST_F(NotchWindowTest, RisesAboveThePersonsWindowsButNeverAboveAScreenLocker) {
    ASSERT_TRUE(startRoot());
    const auto ours = static_cast<xcb_window_t>(site().panel().winId());
    ASSERT_TRUE(eventually([&] { return client->pixel(kOnNotch) == kBlack; }));
    // The person's window comes up over the notch's frame: the notch rises above it.
    const auto person = client->makeWindow({100, 0, 900, 600}, kGreen);
    client->map(person);
    advance(QtNotchSites::kRaiseInterval);
    EXPECT_TRUE(eventually([&] {
        const auto order = client->stackingOrder();
        return stackIndex(order, ours) > stackIndex(order, person);
    })) << "the notch rose above the person's window";
    EXPECT_TRUE(eventually([&] { return client->pixel(kOnNotch) == kBlack; }));

    // A screen locker: placed by its own program over the whole screen, after the notch. The
    // person's window goes on moving under it.
    const auto locker = client->makeWindow({0, 0, 1280, 800}, kBlue, true);
    client->map(locker);
    xcb_connection_t* c = client->connection().get();
    for (std::uint32_t x = 110; x < 160; x += 10) {
        xcb_configure_window(c, person, XCB_CONFIG_WINDOW_X, &x);
        client->sync();
        advance(QtNotchSites::kRaiseInterval);
    }
    runEvents(0.3);
    const auto order = client->stackingOrder();
    EXPECT_GT(stackIndex(order, locker), stackIndex(order, ours)) << "the locker stays above the notch";
    EXPECT_GT(stackIndex(order, ours), stackIndex(order, person));
    EXPECT_EQ(client->pixel(kOnNotch), kBlue) << "only the locker shows";
    client->unmap(locker);
    EXPECT_TRUE(eventually([&] { return client->pixel(kOnNotch) == kBlack; }));
    client->unmap(person);
}

TEST_F(NotchWindowTest, TwoNotchesOfTwoProfilesDoNotRaiseEachOtherInALoop) {
    ASSERT_TRUE(startRoot());
    const auto ours = static_cast<xcb_window_t>(site().panel().winId());
    ASSERT_TRUE(eventually([&] { return client->pixel(kOnNotch) == kBlack; }));
    // The other profile's notch: placed by its program at the same spot, rising again and again
    // as a notch that answered every restack would.
    const auto other = client->makeWindow({302, 0, 676, 780}, kBlue, true);
    client->map(other);
    client->watchRestacks();
    for (int step = 0; step < 40; ++step) {
        client->raise(other);
        advance(0.05);
    }
    EXPECT_LE(client->restacksOf(ours), 1) << "over two seconds of the other notch rising";
    client->unmap(other);
}

TEST_F(NotchWindowTest, WhileTheSessionIsLockedNoNotchShows) {
    ASSERT_TRUE(startRoot());
    ASSERT_TRUE(eventually([&] { return client->pixel(kOnNotch) == kBlack; }));
    const auto below = client->makeWindow({0, 0, 1280, 800}, kGreen);
    client->map(below);
    advance(QtNotchSites::kRaiseInterval);
    ASSERT_TRUE(eventually([&] { return client->pixel(kOnNotch) == kBlack; }));
    events.send(SystemEvent::locked);
    EXPECT_TRUE(eventually([&] { return client->pixel(kOnNotch) == kGreen; }));
    // Whatever asks the notch to the front meanwhile leaves it out.
    coordinator().workspaceChanged();
    site().controller().workspaceChanged();
    runEvents(0.3);
    EXPECT_EQ(client->pixel(kOnNotch), kGreen);
    events.send(SystemEvent::unlocked);
    EXPECT_TRUE(eventually([&] { return client->pixel(kOnNotch) == kBlack; }));
    client->unmap(below);
}

// Where the window of that name lies, as `xwininfo -root -children` lists it.
std::optional<PixelRect> windowNamed(const std::string& tree, const std::string& name) {
    const std::regex line("\"" + name + "\".*  ([0-9]+)x([0-9]+)\\+(-?[0-9]+)\\+(-?[0-9]+)  ");
    std::smatch found;
    if (!std::regex_search(tree, found, line)) return std::nullopt;
    return PixelRect{std::stoi(found[3]), std::stoi(found[4]), std::stoi(found[1]), std::stoi(found[2])};
}

TEST_F(NotchWindowTest, AHintHangsBelowTheNotchLetsClicksThroughAndGoesAfterItsTime) {
    const auto below = client->makeWindow({0, 0, 1280, 800}, kGreen);
    client->map(below);
    client->sync();
    ASSERT_TRUE(startRoot());
    const auto focus = client->inputFocus();
    coordinator().showHint("Nimbril is hidden", std::string("Press Ctrl+Alt+N to show it"));
    std::optional<PixelRect> hint;
    ASSERT_TRUE(eventually([&] { return (hint = windowNamed(windowTree(), "Nimbril hint")).has_value(); }));
    EXPECT_EQ(hint->y, 24 + 8) << "8 points below the closed notch";
    EXPECT_NEAR(hint->x + hint->width / 2.0, 640, 1) << "centred on the screen";
    const PixelPoint middle{hint->x + 8, hint->y + hint->height / 2};
    EXPECT_TRUE(eventually([&] { return client->pixel(middle) == kBlack; }));
    EXPECT_EQ(client->pixel({hint->x, hint->y}), kGreen) << "the rounded corner shows what lies below";
    snapshot("hint", {hint->x - 20, 0, hint->width + 40, hint->y + hint->height + 20});

    ASSERT_TRUE(client->xdotool("mousemove " + std::to_string(middle.x) + " " + std::to_string(middle.y) + " click 1"));
    EXPECT_TRUE(eventually([&] { return client->pressesOn(below).size() == 1; })) << "clicks pass through";
    EXPECT_EQ(client->inputFocus(), focus) << "a hint never takes the keyboard";

    advance(NotchHint::readingTime("Nimbril is hidden", std::string("Press Ctrl+Alt+N to show it")));
    advance(NotchHint::kFadeOut);
    EXPECT_TRUE(eventually([&] { return !windowNamed(windowTree(), "Nimbril hint"); }));
}

TEST_F(NotchWindowTest, APeekDropsOutOfTheNotchAndAClickOnItOpensTheNotch) {
    const auto below = client->makeWindow({0, 0, 1280, 800}, kGreen);
    client->map(below);
    client->sync();
    ASSERT_TRUE(startRoot());
    auto& model = site().viewModel();
    Vesk card;
    card.payload.id = "ci/deploy";
    card.payload.title = "Deploy finished";
    card.payload.state = VeskState::Success;
    card.payload.subtitle = "main · 4 minutes";
    card.payload.content = ListContent{};
    card.source = VeskSource{"ci", "Pipelines", std::string("hammer"), std::nullopt};
    root->store().load({card}, Peek{card.id(), VeskState::Success, clock.now() + 60, std::nullopt}, std::nullopt);
    ASSERT_TRUE(eventually([&] { return model.presentationName() == "peek"; }));
    // The peek hangs 593 points wide and the notch's 24 plus 84 points tall from the top centre.
    EXPECT_TRUE(eventually([&] { return client->pixel({360, 100}) == kBlack; })) << "the peek paints";
    EXPECT_EQ(client->pixel({330, 60}), kGreen) << "beside the peek";
    EXPECT_EQ(client->pixel({640, 116}), kGreen) << "below the peek";
    // The headline, in the primary text colour, once the peek's content has faded in.
    EXPECT_TRUE(eventually([&] {
        for (int y = 40; y < 70; y += 2)
            for (int x = 380; x < 480; x += 2)
                if ((client->pixel({x, y}) & 0xFF) > 0xC0) return true;
        return false;
    })) << "the peek's headline shows";
    // The shape's spring and the success sweep come to rest.
    runEvents(1.5);
    snapshot("notch-peek", {302, 0, 676, 160});

    // Relative moves are the ones a device reports; the pointer on the peek holds it.
    ASSERT_TRUE(client->xdotool("mousemove 640 500"));
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -430"));
    ASSERT_TRUE(eventually([&] { return site().controller().pointerOnPeek(); }));
    EXPECT_FALSE(model.isExpanded()) << "hovering a peek never opens the notch";
    ASSERT_TRUE(client->xdotool("click 1"));
    EXPECT_TRUE(eventually([&] { return model.isExpanded(); })) << "a click on the peek opens the notch";
    EXPECT_TRUE(client->pressesOn(below).empty());
}

TEST_F(NotchWindowTest, APointerWarpedOntoTheNotchCountsAsHover) {
    const auto below = client->makeWindow({0, 0, 1280, 800}, kGreen);
    client->map(below);
    client->sync();
    ASSERT_TRUE(startRoot());
    auto& controller = site().controller();
    ASSERT_TRUE(client->xdotool("mousemove 640 500"));
    runEvents(0.2);
    ASSERT_FALSE(controller.pendingDirection().has_value());
    // An absolute move warps the pointer: no device reports it, the notch's window sees it come.
    ASSERT_TRUE(client->xdotool("mousemove 640 6"));
    EXPECT_TRUE(eventually([&] { return controller.pendingDirection() == std::optional<bool>(true); }));
    advance(NotchBehavior{}.hoverDelay + 0.01);
    EXPECT_TRUE(site().viewModel().isExpanded());
}

TEST_F(NotchWindowTest, AClickOnAPeekWorksWithoutAMoveBeforeIt) {
    const auto below = client->makeWindow({0, 0, 1280, 800}, kGreen);
    client->map(below);
    client->sync();
    ASSERT_TRUE(client->xdotool("mousemove 640 700"));
    ASSERT_TRUE(startRoot());
    auto& model = site().viewModel();
    Vesk card;
    card.payload.id = "ci/deploy";
    card.payload.title = "Deploy finished";
    card.payload.state = VeskState::Success;
    card.payload.content = ListContent{};
    card.source = VeskSource{"ci", "Pipelines", std::string("hammer"), std::nullopt};
    root->store().load({card}, Peek{card.id(), VeskState::Success, clock.now() + 60, std::nullopt}, std::nullopt);
    ASSERT_TRUE(eventually([&] { return model.presentationName() == "peek"; }));
    EXPECT_TRUE(eventually([&] { return client->pixel({360, 100}) == kBlack; }));
    // The peek's content is uncovered as the shape grows, and a slow start may still make the
    // notch's view again: aim once the peek that shows lies under the click, inside the shape.
    const QPoint target(640, 70);
    const auto peekUnder = [&] {
        std::function<bool(QQuickItem*)> under = [&](QQuickItem* item) {
            if (!item || !item->isVisible()) return false;
            if (item->objectName() == QStringLiteral("notchShape")) {
                const QRectF scene(item->mapToScene({0, 0}), item->size());
                const QPoint topLeft = site().panel().mapToGlobal(scene.topLeft().toPoint());
                if (!QRect(topLeft, scene.size().toSize()).contains(target)) return false;
            }
            if (item->objectName() == QStringLiteral("peekOpens")) {
                const QRectF scene(item->mapToScene({0, 0}), item->size());
                const QPoint topLeft = site().panel().mapToGlobal(scene.topLeft().toPoint());
                if (QRect(topLeft, scene.size().toSize()).contains(target)) return true;
            }
            for (QQuickItem* child : item->childItems())
                if (under(child)) return true;
            return false;
        };
        return under(site().panel().view());
    };
    ASSERT_TRUE(eventually(peekUnder));
    // Straight onto the peek and a click there, with no move the notch could have followed.
    ASSERT_TRUE(
        client->xdotool("mousemove " + std::to_string(target.x()) + " " + std::to_string(target.y()) + " click 1"));
    EXPECT_TRUE(eventually([&] { return model.isExpanded(); })) << "the click reached the peek";
    EXPECT_TRUE(client->pressesOn(below).empty());
}

}  // namespace notch_window_xvfb_test
}  // namespace nimbril::testing

namespace nimbril::testing {
namespace notch_window_xvfb_test {

// The notch's drag zone in the server's pixels (one per point here).
PixelRect zoneOf(QtNotchSite& site) {
    NotchModelPort& model = site.model();
    const Rect zone = FileDragRules::dragZone(model.screenRect(model.presentation()), model.geometry().screenFrame.y);
    return {int(std::lround(zone.x)), int(std::lround(zone.y)), int(std::lround(zone.width)),
            int(std::lround(zone.height))};
}

class NotchDragZoneTest : public NotchDesktopTest {
protected:
    void SetUp() override {
        NotchDesktopTest::SetUp();
        useDesktop({.drags = &drags, .dragProxies = &proxies});
    }
    FakeDragSelectionWatch drags;
    FakeDragProxies proxies;
};

// A drag begun after a press away from the notch puts the stand-in over the drag zone, under the
// notch's window; what a drag tells it reaches the notch like a drag over the window itself.
TEST_F(NotchDragZoneTest, TheStandInCoversTheZoneWhileADragFromElsewhereIsUnderway) {
    ASSERT_TRUE(startRoot());
    ASSERT_NE(proxies.last, nullptr) << "each notch has its stand-in";
    FakeDragProxy& proxy = *proxies.last;
    NotchViewModel& model = site().viewModel();
    const PixelRect closedZone = zoneOf(site());
    EXPECT_FALSE(proxy.isShown());

    // A drag begun with the button up, or before the press, is none of the notch's.
    drags.beginDrag();
    EXPECT_FALSE(proxy.isShown());
    ASSERT_TRUE(client->xdotool("mousemove 640 500 mousedown 1"));
    ASSERT_TRUE(eventually([&] { return sites().lastPress().has_value(); }));
    EXPECT_FALSE(proxy.isShown()) << "pressed, no drag yet";
    drags.beginDrag();
    ASSERT_TRUE(proxy.isShown());
    EXPECT_EQ(*proxy.shownAt, closedZone);
    EXPECT_EQ(proxy.shownUnder, site().panel().winId());

    // Beside the shape, in the zone: the notch opens on the offer, and the stand-in follows the
    // zone of the open notch.
    const PixelPoint beside{closedZone.x + 10, closedZone.y + 10};
    proxy.onDragOver(beside, {"file:///home/p/a.png", "https://x.org/b.png"});
    EXPECT_EQ(model.dropPhaseName(), "offering");
    EXPECT_TRUE(model.isExpanded());
    EXPECT_EQ(model.drop().files(), std::vector<std::string>{"file:///home/p/a.png"});
    EXPECT_EQ(*proxy.shownAt, zoneOf(site()));
    EXPECT_GT(proxy.shownAt->width, closedZone.width);

    // The button comes up: the stand-in goes; the offer ends 0.3 s later and the notch closes as
    // the pointer is not over it.
    ASSERT_TRUE(client->xdotool("mouseup 1"));
    ASSERT_TRUE(eventually([&] { return !proxy.isShown(); }));
    EXPECT_EQ(model.dropPhaseName(), "offering");
    advance(PendingDropEnd::kDelay + 0.01);
    EXPECT_EQ(model.dropPhaseName(), "");
    advance(NotchBehavior{}.collapseDelay + 0.01);
    EXPECT_FALSE(model.isExpanded()) << "the hover logic ran once the offer was gone";
}

TEST_F(NotchDragZoneTest, ADragFromInsideTheZoneGetsNoStandIn) {
    ASSERT_TRUE(startRoot());
    FakeDragProxy& proxy = *proxies.last;
    const PixelRect zone = zoneOf(site());
    // Just under the notch, inside the zone: a file picked up there is never offered.
    ASSERT_TRUE(client->xdotool("mousemove " + std::to_string(zone.x + zone.width / 2) + " " +
                                std::to_string(zone.y + zone.height - 5) + " mousedown 1"));
    ASSERT_TRUE(eventually([&] { return sites().lastPress().has_value(); }));
    drags.beginDrag();
    EXPECT_FALSE(proxy.isShown());
    ASSERT_TRUE(client->xdotool("mouseup 1"));
    ASSERT_TRUE(eventually([&] { return !sites().lastPress().has_value(); }));
}

}  // namespace notch_window_xvfb_test
}  // namespace nimbril::testing
