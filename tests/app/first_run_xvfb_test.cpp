// The onboarding in the running application: the composition root over the application's own
// Linux platform on a fresh profile (its folders in a temporary place) starts it in the notch
// with its scrim and caption, Return and clicks walk it to its end, which writes the layout and
// the finished flag; Skip Setup ends it early; --skip-onboarding starts none.

#include "app/layout/layout_store.h"
#include "app/notch/qt_notch_sites.h"
#include "app/onboarding/first_run/first_run.h"
#include "app/onboarding/first_run/keycap_labels.h"
#include "app/shell/shell.h"
#include "app/shell/url_commands.h"
#include "app/platform/x11/qt_xcb_connection.h"
#include "app/runtime/extension_host.h"
#include "app/sources/source_host.h"
#include "app/system/app_settings_object.h"
#include "app/system/key_shortcut.h"
#include "tests/app/running_app_fixture.h"
#include "tests/platform/x11/desktop_session.h"
#include "tests/support/qt_event_loop.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_set>

namespace nimbril::testing {
namespace first_run_xvfb_test {

QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (!item) return nullptr;
    if (item->objectName() == name && item->isVisible()) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

// Every visible item named `name` under `item`, in item-tree order.
std::vector<QQuickItem*> itemsNamed(QQuickItem* item, const QString& name) {
    std::vector<QQuickItem*> found;
    if (!item || !item->isVisible()) return found;
    if (item->objectName() == name) found.push_back(item);
    for (QQuickItem* child : item->childItems())
        for (QQuickItem* inner : itemsNamed(child, name)) found.push_back(inner);
    return found;
}

// Whether a shown item under `item` has a text that starts with `start`.
bool showsTextStarting(QQuickItem* item, const QString& start) {
    if (!item || !item->isVisible()) return false;
    if (item->property("text").toString().startsWith(start)) return true;
    for (QQuickItem* child : item->childItems())
        if (showsTextStarting(child, start)) return true;
    return false;
}

// Whether an X pixel (0xRRGGBB) is a colour rather than a grey.
bool colourful(std::uint32_t pixel) {
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return std::max({r, g, b}) - std::min({r, g, b}) > 40;
}

// Whether two X pixels (0xRRGGBB) differ by at most `tolerance` in every channel.
bool alike(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (const int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// Whether a compositing manager owns the first screen's selection.
bool compositorRuns() {
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection) return false;
    const std::string name = "_NET_WM_CM_S0";
    auto* atom = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.data()), nullptr);
    if (!atom) return false;
    auto* owner = xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    std::free(atom);
    if (!owner) return false;
    const bool owned = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

QWindow* windowTitled(const QString& title) {
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->title() == title && window->isVisible()) return window;
    return nullptr;
}

class FirstRunAppTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
    }

    void TearDown() override {
        RunningAppTest::TearDown();
        desktop.reset();
    }

    void start(bool skipOnboarding) { startRoot({.noRuntime = true, .skipOnboarding = skipOnboarding}); }
    // openbox manages the windows, and a terminal left of the notch has the keyboard, as when the
    // program is started from it.
    void openTerminal() {
        desktop = DesktopSession::start(display);
        ASSERT_TRUE(desktop) << "openbox did not start";
        terminal = desktop->openTerminal(40, 480);
        ASSERT_NE(terminal, XCB_NONE) << "the terminal did not become active";
        ASSERT_TRUE(runEvents(5, [&] { return client->inputFocus() == terminal; }));
    }
    // The panel of the notch has the keyboard, as the server sees it.
    bool panelHasKeyboard() {
        return client->inputFocus() == static_cast<xcb_window_t>(site().panel().winId()) && site().panel().isKey();
    }
    FirstRun::Beat beat() { return root->firstRun()->beat(); }
    bool reaches(FirstRun::Beat wanted) {
        return runEvents(10, [&] { return root->firstRun() && root->firstRun()->beat() == wanted; });
    }
    // The onboarding's stage in the notch.
    bool staged() {
        return runEvents(20, [&] { return root->firstRun() && site().viewModel().firstRunView(); });
    }
    // The onboarding on the fresh profile, the pointer away from the notch, until its stage has the
    // keyboard.
    void startOnboarding() {
        client->xdotool("mousemove 640 700");
        ASSERT_NO_FATAL_FAILURE(start(false));
        ASSERT_NO_FATAL_FAILURE(waitForStage());
    }
    // Until the stage is in the notch and has the keyboard.
    void waitForStage() {
        ASSERT_TRUE(staged());
        ASSERT_TRUE(runEvents(5, [&] { return site().panel().isKey(); }));
    }
    // Return at each beat, reaching the next of `beats` each time.
    void returnThrough(std::initializer_list<FirstRun::Beat> beats) {
        for (const FirstRun::Beat next : beats) {
            ASSERT_TRUE(client->xdotool("key Return"));
            ASSERT_TRUE(reaches(next));
        }
    }

    // Clicks the middle of `item` with the real pointer.
    bool click(QQuickItem* item) {
        if (!item) return false;
        const QPointF middle = item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2));
        const auto x = std::lround(middle.x()), y = std::lround(middle.y());
        return client->xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    }
    QQuickItem* onStage(const char* name) {
        // The notch's shape grows to the beat's size first.
        runEvents(1.0);
        return settledItem([&] { return findItem(site().panel().contentItem(), QString::fromLatin1(name)); });
    }
    std::string windowTree() {
        QProcess xwininfo;
        xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-display"), QString::fromStdString(display),
                                                    QStringLiteral("-root"), QStringLiteral("-children")});
        xwininfo.waitForFinished(10000);
        return xwininfo.readAllStandardOutput().toStdString();
    }
    // The screen as a picture, kept under NIMBRIL_VIEW_SNAPSHOTS when that is set.
    void screenshot(const std::string& name) { snapshot("first-run-" + name); }
    QWindow* scrimWindow() { return windowTitled(QStringLiteral("Nimbril scrim")); }
    std::string layoutFile() {
        std::ifstream in(temp / "support" / "layout.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::unique_ptr<DesktopSession> desktop;
    xcb_window_t terminal = XCB_NONE;
};

// The processor time this process has had so far, in seconds.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

TEST_F(FirstRunAppTest, AFreshProfileWalksTheOnboardingToItsEnd) {
    // A window of another program, under where the scrim will lie.
    const xcb_window_t below = client->makeWindow({100, 500, 200, 120}, 0xFFFFFF);
    client->map(below);
    client->sync();
    client->xdotool("mousemove 640 700");
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_TRUE(staged());
    EXPECT_EQ(beat(), FirstRun::Beat::waking);
    EXPECT_EQ(site().model().presentation().kind, Presentation::Kind::firstRun);

    // The scrim covers the screen; the caption hangs 20 pt under the closed notch, centred.
    QWindow* scrim = nullptr;
    QWindow* caption = nullptr;
    ASSERT_TRUE(runEvents(10, [&] {
        scrim = windowTitled(QStringLiteral("Nimbril scrim"));
        caption = windowTitled(QStringLiteral("Nimbril caption"));
        return scrim && caption;
    }));
    EXPECT_EQ(scrim->geometry(), QRect(0, 0, 1280, 800));
    const double notchBottom = site().model().screenRect(Presentation::of(Presentation::Kind::compact)).bottom();
    EXPECT_EQ(caption->geometry(), QRect(640 - 180, static_cast<int>(std::lround(notchBottom + 20)), 360, 70));
    // As the server has them, top first: the caption, the notch, the scrim just below it.
    const std::string tree = windowTree();
    const auto captionLine = tree.find("\"Nimbril caption\"");
    const auto notchLine = tree.find("\"Nimbril\":");
    const auto scrimLine = tree.find("\"Nimbril scrim\"");
    ASSERT_NE(scrimLine, std::string::npos) << tree;
    EXPECT_NE(tree.find("1280x800+0+0", scrimLine), std::string::npos) << tree;
    EXPECT_NE(tree.find("360x70+460+", captionLine), std::string::npos) << tree;
    EXPECT_LT(captionLine, notchLine) << tree;
    EXPECT_LT(notchLine, scrimLine) << tree;
    // The scrim dims what lies below it: the white window shows grey.
    ASSERT_TRUE(runEvents(5,
                          [&] {
                              return (client->pixel({150, 560}) & 0xFF) < 0xC0;
                          }))
        << std::hex << client->pixel({150, 560});
    // The egg waits in the notch's left ear.
    EXPECT_NE(onStage("wakingEgg"), nullptr);
    // The glow lies around the notch at full strength: colour just under its bottom edge.
    QQuickItem* glow = onStage("notchGlow");
    ASSERT_NE(glow, nullptr);
    EXPECT_DOUBLE_EQ(glow->property("intensity").toDouble(), 1.0);
    {
        const Rect shown = site().model().screenRect(site().model().presentation());
        const PixelPoint under{static_cast<int>(std::lround(shown.x + shown.width / 2)),
                               static_cast<int>(std::lround(shown.y + shown.height + 3))};
        EXPECT_TRUE(runEvents(5, [&] { return colourful(client->pixel(under)); })) << std::hex << client->pixel(under);
    }
    screenshot("waking");

    // A click through the scrim reaches the window below, and the asleep onboarding steps away.
    ASSERT_TRUE(client->xdotool("mousemove 150 560 click 1"));
    ASSERT_TRUE(runEvents(5, [&] { return !client->pressesOn(below).empty(); }));
    ASSERT_TRUE(runEvents(5, [&] { return root->firstRun()->isAway(); }));
    EXPECT_TRUE(runEvents(5, [&] { return !windowTitled(QStringLiteral("Nimbril scrim")); })) << windowTree();

    // Coming back to the notch wakes it.
    const Rect notch = site().model().screenRect(site().model().presentation());
    client->xdotool("mousemove " + std::to_string(std::lround(notch.x + notch.width / 2)) + " " +
                    std::to_string(std::lround(notch.y + notch.height / 2)));
    ASSERT_TRUE(reaches(FirstRun::Beat::hello));
    EXPECT_FALSE(root->firstRun()->isAway());
    ASSERT_TRUE(runEvents(5, [&] { return site().panel().isKey(); }));
    // The hello beat's own view: the egg hatches on its own after a moment.
    EXPECT_NE(onStage("helloBeat"), nullptr);
    EXPECT_TRUE(runEvents(5, [&] { return root->firstRun()->hatched(); }));
    EXPECT_NE(onStage("hatchedPet"), nullptr);
    screenshot("hello");

    // Return hatches the pet into the real layout.
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::dress}));
    EXPECT_TRUE(root->layoutStore().layout().placedKeys().contains("builtin.pip"));

    // The dress beat's own view; its "Looking good" does what Return does.
    EXPECT_NE(onStage("dressBeat"), nullptr);
    screenshot("dress");
    ASSERT_TRUE(click(onStage("firstRunContinue")));
    ASSERT_TRUE(reaches(FirstRun::Beat::pick));
    // The pick beat's own view: a press on a tile places its source at once.
    ASSERT_NE(onStage("pickBeat"), nullptr);
    ASSERT_TRUE(click(onStage("pickTile_timer")));
    EXPECT_TRUE(runEvents(5, [&] { return root->layoutStore().layout().placedKeys().contains("builtin.timer"); }));
    // The widest beat keeps inside the notch window, with room for its glow either side.
    QQuickItem* stage = onStage("firstRunView");
    ASSERT_NE(stage, nullptr);
    EXPECT_LE(stage->width(), site().panel().contentItem()->width() - 56);
    // The 1280-point screen leaves the notch window room for the beat's full width.
    EXPECT_EQ(stage->width(), 700);
    EXPECT_EQ(site().panel().frame().width, 700 + 2 * 56) << "the glow's reach either side";
    screenshot("pick");
    ASSERT_TRUE(client->xdotool("key Return"));
    // Nothing to connect on a fresh profile: on to trying it out, where the scrim has gone and the
    // large caption takes clicks 4 pt under the notch.
    ASSERT_TRUE(reaches(FirstRun::Beat::tryIt));
    EXPECT_TRUE(root->settings().hasCompletedOnboarding());
    ASSERT_TRUE(runEvents(5, [&] {
        caption = windowTitled(QStringLiteral("Nimbril caption"));
        return caption && caption->geometry().width() == 500 && !windowTitled(QStringLiteral("Nimbril scrim"));
    }));
    EXPECT_EQ(caption->geometry(), QRect(640 - 250, static_cast<int>(std::lround(notchBottom + 4)), 500, 220));
    screenshot("try-it");

    auto* quick = qobject_cast<QQuickWindow*>(caption);
    ASSERT_NE(quick, nullptr);
    // The coach, with the hot key that shows the notch as keycaps, a cap per modifier name.
    QQuickItem* headline = findItem(quick->contentItem(), QStringLiteral("tryCoachHeadline"));
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->property("text").toString(), QStringLiteral("That\u2019s your notch."));
    const auto hotKey = root->settings().settings().toggleHotKey();
    ASSERT_TRUE(hotKey.has_value());
    std::vector<std::string> caps;
    for (QQuickItem* cap : itemsNamed(quick->contentItem(), QStringLiteral("tryCoachKeycap")))
        caps.push_back(cap->property("label").toString().toStdString());
    EXPECT_EQ(caps, keycapLabels(keyDisplayString(*hotKey)));
    EXPECT_EQ(findItem(quick->contentItem(), QStringLiteral("tryCoachHover")), nullptr);
    // The hot key opens the notch as always, and the coach lights up; pressed again, it closes.
    // (The pointer waits away from the notch, which would open again under it.)
    ASSERT_TRUE(client->xdotool("mousemove 640 700"));
    ASSERT_TRUE(client->xdotool("key ctrl+super+b"));
    ASSERT_TRUE(runEvents(5, [&] { return root->firstRun()->usedHotkey(); }));
    EXPECT_TRUE(runEvents(5, [&] { return findItem(quick->contentItem(), QStringLiteral("tryCoachGotIt")); }));
    for (QQuickItem* cap : itemsNamed(quick->contentItem(), QStringLiteral("tryCoachKeycap")))
        EXPECT_TRUE(cap->property("lit").toBool());
    ASSERT_TRUE(runEvents(5, [&] { return site().viewModel().isExpanded(); }));
    ASSERT_TRUE(client->xdotool("key ctrl+super+b"));
    ASSERT_TRUE(runEvents(5, [&] { return !site().viewModel().isExpanded(); }));
    // The caption comes back whole, even when the notch closed before its fade-out had got far;
    // the closing notch lets go of the caption's area once its shape has shrunk.
    EXPECT_TRUE(runEvents(5, [&] { return caption->isVisible() && caption->opacity() >= 1; }));
    runEvents(2.0);
    screenshot("try-it-used");
    ASSERT_TRUE(click(findItem(quick->contentItem(), QStringLiteral("firstRunDone"))));
    ASSERT_TRUE(runEvents(5, [&] { return root->firstRun()->isOver(); }));
    EXPECT_FALSE(site().viewModel().hasFirstRun());
    // Its login box starts ticked: Done turned the login item on.
    EXPECT_TRUE(std::filesystem::exists(temp / "config" / "autostart" / "nimbril.desktop"));
    EXPECT_TRUE(runEvents(5, [&] { return !windowTitled(QStringLiteral("Nimbril caption")); }));
    EXPECT_EQ(site().panel().frame(), (Rect{302, 0, 676, 780})) << "the usual window again";
    EXPECT_NE(layoutFile().find("builtin.pip"), std::string::npos) << layoutFile();
    screenshot("done");
}

TEST_F(FirstRunAppTest, SkipSetupEndsItKeepingWhatWasChosen) {
    ASSERT_NO_FATAL_FAILURE(startOnboarding());
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::hello, FirstRun::Beat::dress, FirstRun::Beat::pick}));
    // The pet, and whatever this computer already had that the pick beat chose at once.
    std::unordered_set<std::string> kept{"builtin.pip"};
    for (const FirstRunPick::ID id : root->firstRun()->chosen()) {
        const auto chosen = root->firstRun()->pick(id);
        ASSERT_TRUE(chosen);
        kept.insert(chosen->sources.begin(), chosen->sources.end());
    }
    ASSERT_TRUE(click(onStage("firstRunSkipSetup")));
    ASSERT_TRUE(runEvents(5, [&] { return root->firstRun()->isOver(); }));
    EXPECT_TRUE(root->settings().hasCompletedOnboarding());
    EXPECT_EQ(root->layoutStore().layout().placedKeys(), kept);
    EXPECT_FALSE(site().viewModel().hasFirstRun());
    EXPECT_FALSE(site().panel().isKey());
    EXPECT_TRUE(runEvents(5, [&] { return !windowTitled(QStringLiteral("Nimbril scrim")); }));
}

TEST_F(FirstRunAppTest, TheDressBeatNamesAndDressesThePetInItsOwnOptions) {
    ASSERT_NO_FATAL_FAILURE(startOnboarding());
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::hello, FirstRun::Beat::dress}));
    const auto name = [&] { return root->sourceHost().preferenceValue("name", "builtin.pip"); };

    // Typed into the field, the name is saved with each key; Return there only ends the editing.
    ASSERT_TRUE(click(onStage("dressNameField")));
    ASSERT_TRUE(client->xdotool("type Bo"));
    EXPECT_TRUE(runEvents(5, [&] { return name() == std::optional<PreferenceValue>(std::string("Bo")); }));
    ASSERT_TRUE(client->xdotool("key Return"));
    runEvents(0.5);
    EXPECT_EQ(beat(), FirstRun::Beat::dress);
    // A hat goes into the pet's options at once.
    ASSERT_TRUE(click(onStage("dressOption_crown")));
    EXPECT_TRUE(runEvents(5, [&] {
        return root->sourceHost().preferenceValue("hat", "builtin.pip") ==
               std::optional<PreferenceValue>(std::string("crown"));
    }));
    screenshot("dress-named");
    // With the field let go, Return moves on to the picks.
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::pick}));
    EXPECT_NE(onStage("pickBeat"), nullptr);
}

TEST_F(FirstRunAppTest, AChosenPickThatNeedsSetupIsConnectedOrSkippedOnItsCard) {
    ASSERT_NO_FATAL_FAILURE(startOnboarding());
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::hello, FirstRun::Beat::dress, FirstRun::Beat::pick}));
    root->firstRun()->toggle(FirstRunPick::ID::weather);
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::connect}));
    // The weather's card: placed as it comes up, waiting for its first card.
    QQuickItem* title = onStage("connectTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Where are you?"));
    EXPECT_TRUE(root->layoutStore().layout().placedKeys().contains("builtin.weather"));
    screenshot("connect");
    ASSERT_TRUE(click(onStage("connectSkip")));
    ASSERT_TRUE(reaches(FirstRun::Beat::tryIt));
    EXPECT_FALSE(root->layoutStore().layout().placedKeys().contains("builtin.weather")) << "skipped, so taken out";
}

// My Location on the weather's card where no location service can ask (no GeoClue here) and the
// desktop has no settings page for it: no prompt comes, so the notch stays where the person is,
// and the card says in words what to do instead of offering a button that would do nothing.
TEST_F(FirstRunAppTest, MyLocationWithoutAPromptKeepsTheNotchAndSaysWhatToDo) {
    ::unsetenv("XDG_CURRENT_DESKTOP");
    ASSERT_NO_FATAL_FAILURE(startOnboarding());
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::hello, FirstRun::Beat::dress, FirstRun::Beat::pick}));
    root->firstRun()->toggle(FirstRunPick::ID::weather);
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::connect}));
    QQuickItem* stage = site().panel().contentItem();
    const auto word = [&](const QString& text) -> QQuickItem* {
        for (QQuickItem* item : itemsNamed(stage, QStringLiteral("actionWord")))
            if (item->property("text").toString() == text && item->isVisible()) return item;
        return nullptr;
    };
    QQuickItem* myLocation = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (myLocation = word(QStringLiteral("My Location"))) != nullptr; }))
        << "the weather's card offers My Location";
    ASSERT_TRUE(settledItem([&] { return word(QStringLiteral("My Location")); }));
    ASSERT_TRUE(click(word(QStringLiteral("My Location"))));
    bool steppedAway = false;
    const bool said = runEvents(20, [&] {
        steppedAway = steppedAway || root->firstRun()->isAway() ||
                      site().model().presentation().kind != Presentation::Kind::firstRun;
        return showsTextStarting(stage, QStringLiteral("Location access is off. Set a city"));
    });
    screenshot("my-location-off");
    ASSERT_TRUE(said) << "the card says what to do";
    EXPECT_FALSE(steppedAway) << "no prompt came, so the notch stayed";
    runEvents(1.5);
    EXPECT_FALSE(root->firstRun()->isAway());
    EXPECT_EQ(site().model().presentation().kind, Presentation::Kind::firstRun) << "the stage stays in the notch";
    EXPECT_EQ(root->firstRun()->beat(), FirstRun::Beat::connect);
    EXPECT_EQ(word(QStringLiteral("Open Settings")), nullptr) << "no button that would do nothing";
    EXPECT_NE(word(QStringLiteral("Set City")), nullptr);
}

// The same on GNOME, whose settings program is on PATH (a stand-in that notes how it was started):
// the card offers "Open Settings", and it starts that program at its location page.
TEST_F(FirstRunAppTest, MyLocationOffOpensTheRunningDesktopsOwnLocationPage) {
    const auto settings = temp.write("bin/gnome-control-center", "#!/bin/sh\necho \"$@\" > \"$0.started\"\n");
    std::filesystem::permissions(settings, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    ::setenv("PATH", ((temp / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    ::setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
    ASSERT_NO_FATAL_FAILURE(startOnboarding());
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::hello, FirstRun::Beat::dress, FirstRun::Beat::pick}));
    root->firstRun()->toggle(FirstRunPick::ID::weather);
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::connect}));
    QQuickItem* stage = site().panel().contentItem();
    const auto word = [&](const QString& text) -> QQuickItem* {
        for (QQuickItem* item : itemsNamed(stage, QStringLiteral("actionWord")))
            if (item->property("text").toString() == text && item->isVisible()) return item;
        return nullptr;
    };
    ASSERT_TRUE(settledItem([&] { return word(QStringLiteral("My Location")); }));
    ASSERT_TRUE(click(word(QStringLiteral("My Location"))));
    ASSERT_TRUE(runEvents(20, [&] { return word(QStringLiteral("Open Settings")) != nullptr; }))
        << "GNOME has a location page to open";
    EXPECT_FALSE(showsTextStarting(stage, QStringLiteral("Location access is off. Set a city")));
    EXPECT_FALSE(root->firstRun()->isAway());
    screenshot("my-location-open-settings");
    ASSERT_TRUE(click(settledItem([&] { return word(QStringLiteral("Open Settings")); })));
    const auto started = settings.string() + ".started";
    EXPECT_TRUE(runEvents(20, [&] { return readText(started) == "location\n"; })) << "started at its location page";
}

// The connect card's height follows what it holds: the notch ends under the card's footer when
// the weather's card comes, with no band left below it, and again once "Set City" has opened the
// card's field and Return has sent it, whatever the card then grows or shrinks to.
TEST_F(FirstRunAppTest, TheNotchEndsUnderTheConnectCardsFooterAsTheCardChanges) {
    ASSERT_NO_FATAL_FAILURE(startOnboarding());
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::hello, FirstRun::Beat::dress, FirstRun::Beat::pick}));
    root->firstRun()->toggle(FirstRunPick::ID::weather);
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::connect}));
    QQuickItem* stage = site().panel().contentItem();
    const auto bottomOf = [&](const char* name) {
        QQuickItem* item = findItem(stage, QString::fromLatin1(name));
        return item ? item->mapToScene(QPointF(0, item->height())).y() : -1.0;
    };
    // The shape's bottom less the footer's, once both rest.
    const auto band = [&] {
        double was = NAN;
        runEvents(10, [&] {
            const double now = bottomOf("notchShape") - bottomOf("connectFooter");
            const bool still = std::abs(now - was) < 0.25;
            was = now;
            if (!still) runEvents(0.3);
            return still;
        });
        return was;
    };
    const auto footerShows = [&](const char* name) {
        QQuickItem* item = findItem(stage, QString::fromLatin1(name));
        return item && item->mapToScene(QPointF(0, item->height())).y() <= bottomOf("notchShape");
    };
    // The least room under the footer in any frame drawn while `act` runs and the notch comes to
    // rest: below zero, a frame showed the footer cut.
    const auto leastRoomWhile = [&](const std::function<void()>& act) {
        double least = INFINITY;
        int frames = 0;
        const auto watch = QObject::connect(&site().panel(), &QQuickWindow::frameSwapped, [&] {
            if (bottomOf("connectFooter") < 0) return;
            ++frames;
            least = std::min(least, bottomOf("notchShape") - bottomOf("connectFooter"));
        });
        act();
        band();
        QObject::disconnect(watch);
        EXPECT_GT(frames, 0) << "frames were drawn";
        return least;
    };
    ASSERT_NE(onStage("connectFooter"), nullptr);
    ASSERT_NE(onStage("liveVesks"), nullptr);
    const double first = band();
    screenshot("connect-height");
    EXPECT_NEAR(first, 0, 1) << "the notch ends under the footer";
    EXPECT_TRUE(footerShows("connectSkip"));

    // The weather's own card asks for a city: its field opens in place of its buttons.
    QQuickItem* setCity = nullptr;
    ASSERT_TRUE(runEvents(10, [&] {
        for (QQuickItem* word : itemsNamed(stage, QStringLiteral("actionWord")))
            if (word->property("text").toString() == QStringLiteral("Set City")) setCity = word;
        return setCity != nullptr;
    })) << "the weather's card offers Set City";
    const double opening = leastRoomWhile([&] {
        ASSERT_TRUE(click(setCity));
        ASSERT_NE(onStage("replyInput"), nullptr);
    });
    EXPECT_GE(opening, -0.5) << "the footer was cut while the card's field opened";
    const double typing = band();
    screenshot("connect-set-city");
    EXPECT_NEAR(typing, 0, 1) << "with the card's field open";
    // A city the weather service is asked about, with no network here: the card looks it up,
    // then says it couldn't, over two lines, and offers its ways again. It grows each time.
    const double growing = leastRoomWhile([&] {
        ASSERT_TRUE(client->xdotool("type --delay 20 'Springfield, on the far side of the river'"));
        ASSERT_TRUE(client->xdotool("key Return"));
        ASSERT_TRUE(runEvents(20, [&] { return showsTextStarting(stage, QStringLiteral("Couldn\u2019t look up")); }))
            << "the card says the lookup failed";
    });
    EXPECT_GE(growing, -0.5) << "the footer was cut while the card grew";
    const double sent = band();
    screenshot("connect-set-city-return");
    EXPECT_NEAR(sent, 0, 1) << "after Return";
    EXPECT_TRUE(footerShows("connectSkip")) << "Skip for Now inside the notch";
    EXPECT_TRUE(footerShows("connectWaiting")) << "the waiting line inside the notch";
}

// One of the application's own extensions whose pick asks for a token (beside the real ones,
// in a copy of the resources): the card shows a hidden field, and what is typed there and saved
// becomes the extension's option.
TEST_F(FirstRunAppTest, APickThatAsksForATokenTakesItTypedAndSaved) {
    AppRoot::Platform faces = ownPlatform();
    ASSERT_TRUE(faces.resources) << "the build's resources";
    const std::filesystem::path resources = temp / "resources";
    std::filesystem::create_directories(resources / "Extensions");
    for (const auto& entry : std::filesystem::directory_iterator(*faces.resources))
        if (entry.path().filename() != "Extensions")
            std::filesystem::create_symlink(entry.path(), resources / entry.path().filename());
    if (std::filesystem::exists(*faces.resources / "Extensions"))
        for (const auto& entry : std::filesystem::directory_iterator(*faces.resources / "Extensions"))
            std::filesystem::create_symlink(entry.path(), resources / "Extensions" / entry.path().filename());
    temp.write("resources/Extensions/vercel/package.json",
               R"({"type":"module","nimbril":{"id":"dev.nimbril.vercel","title":"Vercel","icon":"bolt",)"
               R"("preferences":[{"name":"token","title":"Token","type":"password","required":true}]}})");
    temp.write("resources/Extensions/vercel/dist/index.js", "export default { run() {} };\n");
    faces.resources = resources;
    client->xdotool("mousemove 640 700");
    // With the runtime, which lists the installed extensions.
    ASSERT_NO_FATAL_FAILURE(startRoot(std::move(faces), {}));
    ASSERT_TRUE(runEvents(20, [&] {
        const auto& listed = root->extensionHost().extensions();
        return std::any_of(listed.begin(), listed.end(),
                           [](const InstalledExtension& e) { return e.manifest.id == "dev.nimbril.vercel"; });
    }));
    ASSERT_NO_FATAL_FAILURE(waitForStage());
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::hello, FirstRun::Beat::dress, FirstRun::Beat::pick}));
    root->firstRun()->toggle(FirstRunPick::ID::vercel);
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::connect}));
    QQuickItem* field = onStage("preferenceField_token");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("echoMode").toInt(), 2) << "typed hidden";
    QQuickItem* save = onStage("preferenceSave");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->property("enabled_").toBool());
    ASSERT_TRUE(runEvents(5, [&] { return field->hasActiveFocus(); })) << "the first empty field takes the focus";
    ASSERT_TRUE(client->xdotool("type tok1"));
    ASSERT_TRUE(runEvents(5, [&] { return save->property("enabled_").toBool(); }));
    screenshot("connect-token");
    ASSERT_TRUE(client->xdotool("key Return"));
    EXPECT_TRUE(runEvents(5, [&] {
        return root->extensionHost().preferenceValue("token", "dev.nimbril.vercel") ==
               std::optional<PreferenceValue>(std::string("tok1"));
    }));
    EXPECT_TRUE(root->layoutStore().layout().placedKeys().contains("dev.nimbril.vercel"));
}

// As the settings window or a dialog of the application does.
TEST_F(FirstRunAppTest, AnotherWindowTakingTheKeyboardStepsTheStageAwayWithAHint) {
    ASSERT_NO_FATAL_FAILURE(startOnboarding());
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::hello}));
    QWindow dialog;
    dialog.setGeometry(200, 300, 400, 300);
    dialog.show();
    dialog.requestActivate();
    ASSERT_TRUE(runEvents(10, [&] { return root->firstRun()->isAway(); }));
    EXPECT_EQ(beat(), FirstRun::Beat::hello);
    EXPECT_TRUE(runEvents(5, [&] { return windowTitled(QStringLiteral("Nimbril hint")) != nullptr; }));
    EXPECT_FALSE(site().viewModel().hasFirstRun() &&
                 site().model().presentation().kind == Presentation::Kind::firstRun);
    screenshot("stepped-away");
}

// Without a compositor nothing blends with the desktop: the caption's clear parts and the glow's
// faint edge show the desktop behind them as the scrim beside them shows it, shaded while the
// scrim is up and plain once it has gone, never black.
TEST_F(FirstRunAppTest, WithoutACompositorTheCaptionAndTheGlowShowTheDesktopBehind) {
    ASSERT_FALSE(compositorRuns()) << "the fixture's server has no compositor";
    // A green desktop under everything.
    constexpr std::uint32_t kGreen = 0x2E9E4A;
    const xcb_window_t desktop = client->makeWindow({0, 0, 1280, 800}, kGreen);
    client->map(desktop);
    client->sync();
    ASSERT_TRUE(runEvents(5, [&] { return client->pixel({640, 400}) == kGreen; }));
    ASSERT_NO_FATAL_FAILURE(startOnboarding());
    QWindow* caption = nullptr;
    ASSERT_TRUE(runEvents(10, [&] {
        caption = windowTitled(QStringLiteral("Nimbril caption"));
        return caption && windowTitled(QStringLiteral("Nimbril scrim"));
    }));
    const auto green = [](std::uint32_t pixel) {
        const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        return g > r + 30 && g > b + 30;
    };
    // Each spot inside one of our windows, with the scrim or the desktop just beside it.
    struct Spot {
        const char* what;
        PixelPoint inside;
        PixelPoint beside;
    };
    const auto spots = [&](const QRect& box) {
        std::vector<Spot> all{
            {"caption's top left", {box.x() + 3, box.y() + 3}, {box.x() - 4, box.y() + 3}},
            {"caption's bottom right", {box.right() - 3, box.bottom() - 3}, {box.right() + 4, box.bottom() - 3}},
        };
        // While the notch glows: the glow has all but faded out near the side of its reach, 56 pt
        // either side of the outline; just beyond lies the scrim.
        if (site().panel().glows()) {
            const Rect outline = site().model().screenRect(site().model().presentation());
            const int left = static_cast<int>(std::lround(outline.x));
            const int top = static_cast<int>(std::lround(outline.y)) + 10;
            all.push_back({"glow's faint side", {left - 46, top}, {left - 62, top}});
        }
        return all;
    };
    const auto expectDesktop = [&](const std::vector<Spot>& all, bool shaded) {
        for (const Spot& spot : all) {
            std::uint32_t inside = 0, beside = 0;
            EXPECT_TRUE(runEvents(5,
                                  [&] {
                                      inside = client->pixel(spot.inside);
                                      beside = client->pixel(spot.beside);
                                      return green(inside) && alike(inside, beside, 12);
                                  }))
                << spot.what << std::hex << ": " << inside << " beside " << beside;
            // The scrim's shade, or the desktop as it is.
            EXPECT_EQ(((beside >> 8) & 0xFF) < 0x80, shaded) << spot.what << std::hex << ": " << beside;
        }
    };
    ASSERT_TRUE(runEvents(5, [&] { return caption->isVisible() && site().panel().glows(); }));
    ASSERT_EQ(spots(caption->geometry()).size(), 3u);
    expectDesktop(spots(caption->geometry()), true);
    screenshot("no-compositor-waking");

    // On to trying it out: the scrim has gone, the large caption shows the plain desktop.
    ASSERT_NO_FATAL_FAILURE(
        returnThrough({FirstRun::Beat::hello, FirstRun::Beat::dress, FirstRun::Beat::pick, FirstRun::Beat::tryIt}));
    ASSERT_TRUE(runEvents(5, [&] {
        caption = windowTitled(QStringLiteral("Nimbril caption"));
        return caption && caption->geometry().width() == 500 && !windowTitled(QStringLiteral("Nimbril scrim"));
    }));
    expectDesktop(spots(caption->geometry()), false);
    screenshot("no-compositor-try-it");
}

// Started from a terminal on a desktop with a window manager: the stage taking the keyboard from
// the terminal is no other program coming to the front (the window manager then names no window
// active); the person clicking back into the terminal steps the sleeping egg away, and the
// pointer coming to the notch wakes it once. On hello, with the pointer resting on the notch,
// it stays there with the keyboard, and no window is made again.
TEST_F(FirstRunAppTest, StartedFromATerminalItWakesOnceAndStaysOnHelloUnderTheRestingPointer) {
    ASSERT_NO_FATAL_FAILURE(openTerminal());
    client->xdotool("mousemove 640 700");
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_NO_FATAL_FAILURE(waitForStage());
    ASSERT_TRUE(runEvents(5, [&] { return panelHasKeyboard() && scrimWindow(); }));
    const QWindow* scrim = scrimWindow();
    const WId scrimID = scrim->winId();
    client->watchWindowsMade();
    runEvents(0.5);
    EXPECT_FALSE(root->firstRun()->isAway()) << "its own keyboard is not another program's window";
    EXPECT_EQ(desktop->activeWindow(), XCB_NONE);

    // A click into the terminal gives it the keyboard again; the egg steps away, without a hint.
    ASSERT_TRUE(client->xdotool("mousemove 200 600 click 1"));
    ASSERT_TRUE(runEvents(5, [&] { return root->firstRun()->isAway() && client->inputFocus() == terminal; }));
    EXPECT_TRUE(runEvents(5, [&] { return !scrimWindow(); }));

    // Up onto the notch, as a hand moves: it wakes, with the scrim it had.
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 440 -594"));
    ASSERT_TRUE(reaches(FirstRun::Beat::hello));
    ASSERT_TRUE(runEvents(5, [&] { return panelHasKeyboard() && scrimWindow(); }));
    EXPECT_EQ(scrimWindow()->winId(), scrimID) << "the scrim's window is kept, not made again";
    const double before = processorSeconds();
    constexpr double kResting = 1.5;
    for (double rested = 0; rested < kResting; rested += 0.1) {
        runEvents(0.1);
        ASSERT_EQ(beat(), FirstRun::Beat::hello) << "after " << rested << " s";
        ASSERT_FALSE(root->firstRun()->isAway()) << "after " << rested << " s";
        ASSERT_TRUE(panelHasKeyboard()) << "after " << rested << " s";
    }
    RecordProperty("processorShareResting", std::to_string((processorSeconds() - before) / kResting));
    EXPECT_EQ(client->windowsMade(), 0) << windowTree();
    EXPECT_EQ(windowTitled(QStringLiteral("Nimbril hint")), nullptr);
    screenshot("terminal-hello");
}

// The same desktop, the pointer resting on the notch from waking through the Return that reaches
// the last beat: there the notch opens under the pointer as it always does, closes when the
// pointer leaves, the caption's coach comes back, and the hot key acts at its first press.
TEST_F(FirstRunAppTest, ThePointerRestingOnTheNotchThroughTheLastReturnLeavesTheTryItBeatAsUsual) {
    ASSERT_NO_FATAL_FAILURE(openTerminal());
    ASSERT_NO_FATAL_FAILURE(startOnboarding());
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -694"));
    ASSERT_TRUE(reaches(FirstRun::Beat::hello));
    ASSERT_TRUE(runEvents(5, [&] { return panelHasKeyboard(); }));
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::dress, FirstRun::Beat::pick, FirstRun::Beat::tryIt}));
    EXPECT_TRUE(runEvents(5, [&] { return site().viewModel().isExpanded(); })) << "open under the pointer";
    EXPECT_FALSE(root->firstRun()->isAway());
    screenshot("try-it-pointer-on-notch");

    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 400"));
    ASSERT_TRUE(runEvents(5, [&] { return !site().viewModel().isExpanded(); })) << "closed once the pointer left";
    QWindow* caption = nullptr;
    ASSERT_TRUE(runEvents(5, [&] {
        caption = windowTitled(QStringLiteral("Nimbril caption"));
        return caption && caption->geometry().width() == 500;
    }));
    auto* quick = qobject_cast<QQuickWindow*>(caption);
    ASSERT_NE(quick, nullptr);
    QQuickItem* headline = findItem(quick->contentItem(), QStringLiteral("tryCoachHeadline"));
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->property("text").toString(), QStringLiteral("That\u2019s your notch."));
    screenshot("try-it-pointer-left");

    ASSERT_TRUE(client->xdotool("key ctrl+super+b"));
    ASSERT_TRUE(runEvents(5, [&] { return site().viewModel().isExpanded(); })) << "the first press opens it";
    EXPECT_TRUE(root->firstRun()->usedHotkey());
    ASSERT_TRUE(client->xdotool("key ctrl+super+b"));
    ASSERT_TRUE(runEvents(5, [&] { return !site().viewModel().isExpanded(); }));
    EXPECT_TRUE(runEvents(5, [&] { return findItem(quick->contentItem(), QStringLiteral("tryCoachGotIt")); }));
}

// With no window manager at all the notch still follows the pointer: open under it at the try-it
// beat, and closed once it has left, as under one.
TEST_F(FirstRunAppTest, WithoutAWindowManagerThePointerLeavingClosesTheNotchAtTheTryItBeat) {
    ASSERT_NO_FATAL_FAILURE(startOnboarding());
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -694"));
    ASSERT_TRUE(reaches(FirstRun::Beat::hello));
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::dress, FirstRun::Beat::pick, FirstRun::Beat::tryIt}));
    EXPECT_TRUE(runEvents(5, [&] { return site().viewModel().isExpanded(); })) << "open under the pointer";
    for (const char* away : {"0 400", "380 200"}) {
        SCOPED_TRACE(away);
        ASSERT_TRUE(client->xdotool(std::string("mousemove_relative -- ") + away));
        EXPECT_TRUE(runEvents(5, [&] { return !site().viewModel().isExpanded(); })) << "closed once the pointer left";
        screenshot(std::string("try-it-no-window-manager-left-") + (away[0] == '0' ? "down" : "aside"));
        // Back onto the notch, which opens again.
        const QPoint now = QCursor::pos();
        ASSERT_TRUE(client->xdotool("mousemove_relative -- " + std::to_string(640 - now.x()) + " " +
                                    std::to_string(6 - now.y())));
        ASSERT_TRUE(runEvents(5, [&] { return site().viewModel().isExpanded(); })) << "open under the pointer again";
    }
}

// Without a compositor the onboarding's clear parts show a picture of the desktop. A window of
// the person's that opens afterwards under them, placed by the window manager without the
// keyboard, is never covered by that picture: the dim over the screen, the glow around the
// waking egg and the shadow around the last beat's card first leave it to show as it is, while the
// card itself stays, then take it into the picture and shade it like the rest.
TEST_F(FirstRunAppTest, WithoutACompositorAWindowOpenedDuringTheFirstRunShowsAsItIs) {
    ASSERT_FALSE(compositorRuns());
    desktop = DesktopSession::start(display);
    ASSERT_TRUE(desktop) << "openbox did not start";
    constexpr std::uint32_t kGreen = 0x2E9E4A, kRed = 0xE03030;
    client->setRootBackground(kGreen);
    ASSERT_NO_FATAL_FAILURE(startOnboarding());
    ASSERT_TRUE(runEvents(10, [&] { return scrimWindow() && site().panel().glows(); }));
    const Rect egg = site().model().screenRect(site().model().presentation());
    const PixelPoint inGlow{static_cast<int>(std::lround(egg.x + egg.width / 2)),
                            static_cast<int>(std::lround(egg.y + egg.height + 20))};
    const PixelPoint inDim{200, 400};
    ASSERT_TRUE(runEvents(5, [&] { return colourful(client->pixel(inGlow)) && client->pixel(inDim) != kGreen; }));
    // A window that opens without taking the keyboard, as the window manager places it.
    const auto open = [&](const PixelRect& frame) {
        const xcb_window_t window = client->makeWindow(frame, kRed);
        client->setProperty(window, "_NET_WM_USER_TIME", XCB_ATOM_CARDINAL, {0});
        client->map(window);
        client->xdotool("windowmove " + std::to_string(window) + " " + std::to_string(frame.x) + " " +
                        std::to_string(frame.y));
        return window;
    };
    // The window's red darkened as the dim or the shadow darkens it, by 20 to 65 %.
    const auto shadedRed = [](std::uint32_t pixel) {
        const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        return r >= 0x4E && r <= 0xB4 && g <= 0x28 && b <= 0x28;
    };
    // The desktop the picture showed there before the window came.
    const auto green = [](std::uint32_t pixel) {
        const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        return g > r + 30 && g > b + 30;
    };
    const xcb_window_t clock = open({120, 10, 1040, 500});
    EXPECT_TRUE(runEvents(5, [&] { return client->pixel(inGlow) == kRed; }))
        << "under the glow " << std::hex << client->pixel(inGlow);
    EXPECT_TRUE(runEvents(5, [&] { return shadedRed(client->pixel(inDim)); }))
        << "under the dim " << std::hex << client->pixel(inDim);
    EXPECT_TRUE(runEvents(5, [&] { return client->pixel(inGlow) != kRed && !green(client->pixel(inGlow)); }))
        << "under the glow " << std::hex << client->pixel(inGlow);
    EXPECT_EQ(beat(), FirstRun::Beat::waking);
    EXPECT_TRUE(scrimWindow()) << "the dim stays over the rest";
    // The invitation under the notch stands on a card of its own over the window.
    auto* invitation = qobject_cast<QQuickWindow*>(windowTitled(QStringLiteral("Nimbril caption")));
    ASSERT_NE(invitation, nullptr);
    EXPECT_TRUE(runEvents(5, [&] { return findItem(invitation->contentItem(), QStringLiteral("invitationCard")); }));
    screenshot("window-opened-waking");
    client->unmap(clock);

    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -694"));
    ASSERT_TRUE(reaches(FirstRun::Beat::hello));
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 694"));
    ASSERT_NO_FATAL_FAILURE(returnThrough({FirstRun::Beat::dress, FirstRun::Beat::pick, FirstRun::Beat::tryIt}));
    QWindow* caption = nullptr;
    ASSERT_TRUE(runEvents(5, [&] {
        caption = windowTitled(QStringLiteral("Nimbril caption"));
        return caption && caption->geometry().width() == 500 && !scrimWindow();
    }));
    auto* quick = qobject_cast<QQuickWindow*>(caption);
    ASSERT_NE(quick, nullptr);
    QQuickItem* card = findItem(quick->contentItem(), QStringLiteral("tryCoachCard"));
    ASSERT_NE(card, nullptr);
    const QRectF onCard =
        card->mapRectToScene(QRectF(0, 0, card->width(), card->height())).translated(caption->geometry().topLeft());
    // In the shadow 10 pt left of the card, and inside the card.
    const PixelPoint inShadow{static_cast<int>(onCard.left()) - 10, static_cast<int>(onCard.center().y())};
    const PixelPoint inCard{static_cast<int>(onCard.left()) + 10, static_cast<int>(onCard.center().y())};
    ASSERT_TRUE(runEvents(5, [&] { return client->pixel(inShadow) != kGreen; })) << "the shadow shows";
    const xcb_window_t settings = open({200, 20, 880, 500});
    EXPECT_TRUE(runEvents(5, [&] { return client->pixel(inShadow) == kRed; }))
        << "beside the card " << std::hex << client->pixel(inShadow);
    EXPECT_EQ(client->pixel(inCard), 0x000000u) << "the card itself";
    EXPECT_TRUE(runEvents(5, [&] { return shadedRed(client->pixel(inShadow)); }))
        << "in the shadow beside the card " << std::hex << client->pixel(inShadow);
    EXPECT_EQ(client->pixel(inCard), 0x000000u) << "the card itself";
    screenshot("window-opened-try-it");
    client->unmap(settings);
}

// Without a compositor the dim and the band around the stage show a picture of the desktop. A
// window that was open when the first run began, and closed while its dim was up, never shows in
// them again: not as the card steps back when another window takes the keyboard, nor after.
struct BandCase {
    const char* name;
    bool windowManager;
};
// Names the case in test listings rather than dumping its bytes.
void PrintTo(const BandCase& band, std::ostream* out) { *out << band.name; }

constexpr std::uint32_t kClosedWindow = 0xE010D0;
// The closed window's colour as it is or under the dim, which darkens it by 35 to 62 %: no
// colour of the onboarding's own has so little green beside that much red and blue.
bool closedColour(std::uint32_t pixel) {
    const double r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    const double k = r / 0xE0;
    return r >= 0x40 && std::abs(g - k * 0x10) <= 6 && std::abs(b - k * 0xD0) <= 6;
}

class FirstRunBandTest : public FirstRunAppTest, public ::testing::WithParamInterface<BandCase> {
protected:
    // No compositor, and openbox when the case has a window manager.
    void startDesktop() {
        ASSERT_FALSE(compositorRuns());
        if (GetParam().windowManager) {
            desktop = DesktopSession::start(display);
            ASSERT_TRUE(desktop) << "openbox did not start";
        }
    }
    // A window of another program over the band, open before the first run starts, so in its
    // first picture.
    void showClosedWindow(const PixelRect& frame, xcb_window_t& window) {
        window = client->makeWindow(frame, kClosedWindow);
        client->map(window);
        if (desktop)
            client->xdotool("windowmove " + std::to_string(window) + " " + std::to_string(frame.x) + " " +
                            std::to_string(frame.y));
        ASSERT_TRUE(runEvents(5, [&] { return client->pixel({640, 300}) == kClosedWindow; }));
    }
};

TEST_P(FirstRunBandTest, TheBandAroundTheSteppingBackCardNeverShowsAWindowClosedBefore) {
    ASSERT_NO_FATAL_FAILURE(startDesktop());
    constexpr std::uint32_t kGreen = 0x2E9E4A;
    client->setRootBackground(kGreen);
    const PixelRect closedFrame{150, 0, 980, 600};
    xcb_window_t closed = XCB_NONE;
    ASSERT_NO_FATAL_FAILURE(showClosedWindow(closedFrame, closed));
    const auto started = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(startOnboarding());
    ASSERT_TRUE(runEvents(10, [&] { return scrimWindow() != nullptr; }));
    // Closed four seconds after the start, while the dim is up.
    const auto since = [](std::chrono::steady_clock::time_point from) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    };
    runEvents(std::max(0.0, 4.0 - since(started)));
    client->unmap(closed);
    client->sync();

    // The pointer wakes hello and rests on the notch.
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -680"));
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -14"));
    ASSERT_TRUE(reaches(FirstRun::Beat::hello));
    ASSERT_TRUE(runEvents(5, [&] { return panelHasKeyboard() && scrimWindow(); }));
    runEvents(0.5);

    // Another window opens away from the band and takes the keyboard: one of another program,
    // which the window manager makes active, or, with none, one of the application's own.
    const PixelRect otherFrame{40, 560, 300, 200};
    xcb_window_t other = XCB_NONE;
    QWindow ownWindow;
    std::chrono::steady_clock::time_point opened;
    if (desktop) {
        other = client->makeWindow(otherFrame, 0x3050E0);
        client->map(other);
        opened = std::chrono::steady_clock::now();
        client->xdotool("windowmove " + std::to_string(other) + " " + std::to_string(otherFrame.x) + " " +
                        std::to_string(otherFrame.y));
        client->xdotool("windowactivate " + std::to_string(other));
    } else {
        ownWindow.setGeometry(otherFrame.x, otherFrame.y, otherFrame.width, otherFrame.height);
        ownWindow.show();
        opened = std::chrono::steady_clock::now();
        ownWindow.requestActivate();
    }
    // Where the band lies over where the closed window was.
    const Rect frame = site().panel().frame();
    const QRect band = QRect(static_cast<int>(frame.x), static_cast<int>(frame.y), static_cast<int>(frame.width), 400)
                           .intersected(QRect(closedFrame.x, closedFrame.y, closedFrame.width, closedFrame.height));
    ASSERT_FALSE(band.isEmpty());
    // The stage steps back, and comes back under the resting pointer.
    bool steppedBack = false;
    for (const double at : {0.3, 1.3}) {
        runEvents(std::max(0.0, at - since(opened)), [&] {
            steppedBack = steppedBack || root->firstRun()->isAway();
            return false;
        });
        const auto shown = client->pixels({band.x(), band.y(), band.width(), band.height()});
        const auto stale = static_cast<std::size_t>(std::count_if(shown.begin(), shown.end(), closedColour));
        RecordProperty("closedWindowPixelsAt" + std::to_string(static_cast<int>(at * 10)) + "Tenths",
                       std::to_string(stale));
        EXPECT_EQ(stale, 0u) << "pixels of the closed window " << at << " s after the other window opened";
        if (const char* folder = std::getenv("NIMBRIL_VIEW_SNAPSHOTS"); folder && *folder)
            QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(
                std::string(folder) + "/first-run-band-" + GetParam().name + "-" + std::to_string(at) + "s.png"));
    }
    EXPECT_TRUE(steppedBack);
    if (other != XCB_NONE) client->unmap(other);
}

// Without a compositor the dim is a picture of the desktop, shaded. Where that picture went
// stale (a window closed under the dim, the notch moved off what it covered when the picture was
// taken) the dim first leaves the desktop to show itself, then takes it again there once it has
// rested: the dim stays one even shade over a coloured desktop, never a hole of plain desktop.
TEST_P(FirstRunBandTest, TheDimStaysEvenWhereTheClosedWindowStood) {
    ASSERT_NO_FATAL_FAILURE(startDesktop());
    constexpr std::uint32_t kDesktop = 0x2A6644;
    client->setRootBackground(kDesktop);
    const PixelRect screen{0, 0, 1280, 800};
    const auto keep = [&](const std::string& name) {
        if (const char* folder = std::getenv("NIMBRIL_VIEW_SNAPSHOTS"); folder && *folder)
            QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(
                std::string(folder) + "/first-run-even-dim-" + GetParam().name + "-" + name + ".png"));
    };
    // Once the stage has moved (a second), until the dim is one even shade of the desktop as it
    // is, up to 3 s: no plain desktop (the dim darkens it by 35 % at least), nothing of the closed
    // window. What is left then.
    const auto evenDim = [&](const std::string& when) {
        std::size_t plain = 0, closedLeft = 0;
        runEvents(1.0);
        runEvents(3, [&] {
            const auto shown = client->pixels(screen);
            plain = static_cast<std::size_t>(std::count_if(
                shown.begin(), shown.end(), [](std::uint32_t pixel) { return alike(pixel, kDesktop, 2); }));
            closedLeft = static_cast<std::size_t>(std::count_if(shown.begin(), shown.end(), closedColour));
            return plain == 0 && closedLeft == 0;
        });
        RecordProperty("undimmedPixels" + when, std::to_string(plain));
        RecordProperty("closedWindowPixels" + when, std::to_string(closedLeft));
        keep(when);
        return std::pair{plain, closedLeft};
    };
    const std::pair<std::size_t, std::size_t> even{0, 0};
    const PixelRect closedFrame{150, 0, 980, 600};
    xcb_window_t closed = XCB_NONE;
    ASSERT_NO_FATAL_FAILURE(showClosedWindow(closedFrame, closed));
    ASSERT_NO_FATAL_FAILURE(startOnboarding());
    ASSERT_TRUE(runEvents(10, [&] { return scrimWindow() && site().panel().glows(); }));
    // The glow drawn under the waking egg.
    const Rect egg = site().model().screenRect(site().model().presentation());
    const PixelPoint inGlow{static_cast<int>(std::lround(egg.x + egg.width / 2)),
                            static_cast<int>(std::lround(egg.y + egg.height + 20))};
    ASSERT_TRUE(runEvents(5, [&] { return colourful(client->pixel(inGlow)); }));
    runEvents(0.5);
    const auto shownWaking = client->pixels(screen);
    EXPECT_EQ(std::count_if(shownWaking.begin(), shownWaking.end(),
                            [](std::uint32_t pixel) { return alike(pixel, kDesktop, 2); }),
              0)
        << "plain desktop under the dim before anything closed";
    keep("Waking");

    client->unmap(closed);
    client->sync();
    EXPECT_EQ(evenDim("WakingClosed"), even) << "plain desktop, and closed window, where it stood";

    // The pointer wakes hello and rests on the notch; the stage grows over the band.
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -680"));
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -14"));
    ASSERT_TRUE(reaches(FirstRun::Beat::hello));
    ASSERT_TRUE(runEvents(5, [&] { return panelHasKeyboard() && scrimWindow(); }));
    EXPECT_EQ(evenDim("Hello"), even) << "plain desktop, and closed window, around the hello card";
    ASSERT_TRUE(client->xdotool("key Return"));
    ASSERT_TRUE(reaches(FirstRun::Beat::dress));
    EXPECT_EQ(evenDim("Dress"), even) << "plain desktop, and closed window, around the dress card";

    // Another window takes the keyboard: the stage steps back, its dim going, and comes back under
    // the resting pointer with the dim even again.
    const PixelRect otherFrame{40, 560, 300, 200};
    xcb_window_t other = XCB_NONE;
    QWindow ownWindow;
    if (desktop) {
        other = client->makeWindow(otherFrame, 0x3050E0);
        client->map(other);
        client->xdotool("windowmove " + std::to_string(other) + " " + std::to_string(otherFrame.x) + " " +
                        std::to_string(otherFrame.y));
        client->xdotool("windowactivate " + std::to_string(other));
    } else {
        ownWindow.setGeometry(otherFrame.x, otherFrame.y, otherFrame.width, otherFrame.height);
        ownWindow.show();
        ownWindow.requestActivate();
    }
    ASSERT_TRUE(runEvents(5, [&] { return root->firstRun()->isAway(); })) << "it stepped back";
    ASSERT_TRUE(runEvents(10, [&] { return !root->firstRun()->isAway() && scrimWindow(); })) << "it came back";
    EXPECT_EQ(evenDim("Back"), even) << "plain desktop, and closed window, once the stage came back";
    EXPECT_FALSE(root->firstRun()->isAway());
    if (other != XCB_NONE) client->unmap(other);
}

// Without a compositor the server keeps, where one of our windows gave way to the desktop, what
// that window showed then, and shows it again the moment the window's shape takes the part back.
// Once the place of a window closed under the dim has been taken again, the dim and the glow take
// it back with a frame that draws it: the closed window never flashes back, not for one frame.
TEST_P(FirstRunBandTest, AClosedWindowNeverFlashesBackWhereTheDimTakesItsPlaceAgain) {
    ASSERT_NO_FATAL_FAILURE(startDesktop());
    client->setRootBackground(0x2A6644);
    const PixelRect closedFrame{150, 0, 980, 600};
    xcb_window_t closed = XCB_NONE;
    ASSERT_NO_FATAL_FAILURE(showClosedWindow(closedFrame, closed));
    ASSERT_NO_FATAL_FAILURE(startOnboarding());
    ASSERT_TRUE(runEvents(10, [&] { return scrimWindow() && site().panel().glows(); }));
    runEvents(0.5);
    // Rows across the closed window's place: through the notch's glow near the top, and through
    // the dim alone lower down.
    const std::vector<PixelRect> rows{{closedFrame.x, 30, closedFrame.width, 2},
                                      {closedFrame.x, 90, closedFrame.width, 2},
                                      {closedFrame.x, 300, closedFrame.width, 2}};
    const auto closedShown = [&] {
        std::size_t count = 0;
        for (const PixelRect& row : rows) {
            const auto shown = client->pixels(row);
            count += static_cast<std::size_t>(std::count_if(shown.begin(), shown.end(), closedColour));
        }
        return count;
    };
    ASSERT_GT(closedShown(), 0u) << "the dim shows the window before it closes";
    client->unmap(closed);
    client->sync();
    // Looked at on every turn of the event loop, while the dim gives way and takes the place back.
    bool gone = false;
    std::size_t flashes = 0, flashPixels = 0;
    runEvents(3, [&] {
        const std::size_t shown = closedShown();
        if (shown == 0) {
            gone = true;
        } else if (gone) {
            ++flashes;
            flashPixels = std::max(flashPixels, shown);
        }
        return false;
    });
    EXPECT_TRUE(gone) << "the closed window's place never showed the desktop";
    EXPECT_EQ(flashes, 0u) << "looks that showed the closed window again, up to " << flashPixels << " of its pixels";
    EXPECT_EQ(closedShown(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Desktops, FirstRunBandTest,
                         ::testing::Values(BandCase{"openbox", true}, BandCase{"noWindowManager", false}),
                         [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

// The windows of the first run and the desktop around them, with openbox or with no window
// manager, without a compositor.
class FirstRunOverWindowsTest : public FirstRunBandTest {
protected:
    // The root's child that holds `window`: the window itself, or the frame a window manager put
    // round it.
    xcb_window_t topLevelOf(xcb_window_t window) {
        xcb_connection_t* c = client->connection().get();
        const xcb_window_t root = client->connection().root();
        for (int depth = 0; depth < 8 && window != XCB_NONE; ++depth) {
            XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
            if (!tree) return XCB_NONE;
            if (tree->parent == root) return window;
            window = tree->parent;
        }
        return XCB_NONE;
    }
    // The onboarding's windows that show, each above `other` in the root's stacking order; what
    // lies out of order, or empty.
    std::string belowIt(xcb_window_t other) {
        const std::vector<xcb_window_t> order = client->stackingOrder();
        const auto level = [&](xcb_window_t window) { return std::find(order.begin(), order.end(), window); };
        const auto otherAt = level(topLevelOf(other));
        if (otherAt == order.end()) return "the other window is not on the root";
        std::string below;
        for (const char* title : {"Nimbril scrim", "Nimbril caption"})
            if (QWindow* ours = windowTitled(QString::fromLatin1(title)))
                if (level(static_cast<xcb_window_t>(ours->winId())) < otherAt) below += std::string(title) + " ";
        if (level(static_cast<xcb_window_t>(site().panel().winId())) < otherAt) below += "the notch";
        return below;
    }
};

constexpr std::uint32_t kOpenedWindow = 0xE010D0;

// A window of another program opens during the first run before the person points at the notch,
// placed without the keyboard where the invitation, the egg and the hello card show. The
// onboarding's windows keep above it, as the notch keeps above other programs' windows, and the
// dim covers it; so it stays once the hello card has grown over it.
TEST_P(FirstRunOverWindowsTest, AWindowOpenedBeforePointingLiesUnderTheStageAndTheDim) {
    ASSERT_NO_FATAL_FAILURE(startDesktop());
    client->setRootBackground(0x2E9E4A);
    ASSERT_NO_FATAL_FAILURE(startOnboarding());
    ASSERT_TRUE(runEvents(10, [&] {
        return scrimWindow() && windowTitled(QStringLiteral("Nimbril caption")) && site().panel().glows();
    }));
    runEvents(0.5);
    const PixelRect frame{560, 10, 520, 150};
    const xcb_window_t opened = client->makeWindow(frame, kOpenedWindow);
    client->setProperty(opened, "_NET_WM_USER_TIME", XCB_ATOM_CARDINAL, {0});
    client->map(opened);
    if (desktop)
        client->xdotool("windowmove " + std::to_string(opened) + " " + std::to_string(frame.x) + " " +
                        std::to_string(frame.y));
    // The window as it is, nowhere on the screen; dimmed where nothing of ours stands over it.
    const auto covered = [&](const std::string& when) {
        std::size_t plain = 0;
        std::uint32_t aside = 0;
        const PixelPoint away{frame.x + frame.width - 20, frame.y + frame.height - 20};
        const bool dimmed = runEvents(5, [&] {
            const auto shown = client->pixels({0, 0, 1280, 800});
            plain = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), kOpenedWindow));
            aside = client->pixel(away);
            return plain == 0 && closedColour(aside) && aside != kOpenedWindow;
        });
        RecordProperty("undimmedPixels" + when, std::to_string(plain));
        EXPECT_TRUE(dimmed) << when << ": " << plain << " pixels of the window undimmed, " << std::hex << aside
                            << " beside the stage";
    };
    EXPECT_TRUE(runEvents(5, [&] { return belowIt(opened).empty(); })) << "under the window: " << belowIt(opened);
    covered("Waking");
    EXPECT_EQ(beat(), FirstRun::Beat::waking);
    EXPECT_FALSE(root->firstRun()->isAway()) << "a window opened without the keyboard";
    screenshot(std::string("window-opened-before-pointing-") + GetParam().name);

    // Up to the notch, across the window, as a hand moves: the hello card grows over it.
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -694"));
    ASSERT_TRUE(reaches(FirstRun::Beat::hello));
    ASSERT_TRUE(runEvents(5, [&] { return panelHasKeyboard() && scrimWindow(); }));
    runEvents(1.0);
    EXPECT_TRUE(belowIt(opened).empty()) << "under the window: " << belowIt(opened);
    covered("Hello");
    screenshot(std::string("window-opened-hello-") + GetParam().name);
    client->unmap(opened);
}

// Without a compositor the dim is a picture of the desktop. Asked for just after the open panel
// closed over the settings window, while the notch still shrinks: what the closing notch covered
// in the frames before the picture, which the window beneath had not drawn again yet, never stays
// in the dim as a black bar; the window shows dimmed there, through the hello beat.
TEST_P(FirstRunOverWindowsTest, TheDimNeverPicturesTheNotchClosingOverTheSettingsWindow) {
    ASSERT_NO_FATAL_FAILURE(startDesktop());
    client->setRootBackground(0x2A6644);
    client->xdotool("mousemove 640 700");
    ASSERT_NO_FATAL_FAILURE(start(true));
    root->shell().openSettings(std::string("general"));
    QWindow* settings = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (settings = windowTitled(QStringLiteral("Nimbril Settings"))); }));
    // Under where the open panel shows.
    ASSERT_TRUE(client->xdotool("windowmove " + std::to_string(settings->winId()) + " 240 60"));
    ASSERT_TRUE(runEvents(5, [&] { return settings->geometry().top() >= 60 && settings->geometry().top() < 100; }))
        << "the window at " << settings->geometry().left() << "," << settings->geometry().top();
    if (!desktop) {
        // With nothing to stack it, the window shown last lies at the top: it goes to the bottom,
        // as a person's window lies below the notch.
        const std::uint32_t bottom = XCB_STACK_MODE_BELOW;
        xcb_configure_window(client->connection().get(), static_cast<xcb_window_t>(settings->winId()),
                             XCB_CONFIG_WINDOW_STACK_MODE, &bottom);
        client->sync();
    }
    runEvents(1.0);
    const QRect window = settings->frameGeometry().intersected(QRect(0, 0, 1280, 800));
    const PixelRect area{window.x(), window.y(), window.width(), window.height()};
    // The window as it shows before anything of ours goes over it.
    const std::vector<std::uint32_t> before = client->pixels(area);
    ASSERT_EQ(before.size(), static_cast<std::size_t>(area.width * area.height));

    // The panel opens under the pointer, and closes once it has left.
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -694"));
    ASSERT_TRUE(runEvents(5, [&] { return site().viewModel().isExpanded(); }));
    ASSERT_TRUE(runEvents(5, [&] {
        return client->pixel({window.x() + 200, window.y() + 40}) == 0x000000u;
    })) << "the open panel over the window";
    runEvents(0.5);
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 694"));
    ASSERT_TRUE(runEvents(5, [&] { return !site().viewModel().isExpanded(); }));
    root->urlCommands().handleURL("nimbril://onboarding");
    ASSERT_TRUE(staged());
    ASSERT_TRUE(runEvents(10, [&] { return scrimWindow() != nullptr; }));

    // Black where the window showed a colour, away from the notch and the caption: a part of the
    // picture that shows the closing notch rather than the window.
    const auto blackBar = [&] {
        QRegion ours = site().panel().shownArea();
        if (QWindow* caption = windowTitled(QStringLiteral("Nimbril caption"))) ours += caption->geometry();
        const std::vector<std::uint32_t> now = client->pixels(area);
        std::size_t black = 0;
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x) {
                const auto at = static_cast<std::size_t>(y * area.width + x);
                if (now[at] == 0x000000u && before[at] != 0x000000u && !ours.contains(QPoint(area.x + x, area.y + y)))
                    ++black;
            }
        return black;
    };
    // Once the stage has moved, the black gone within 5 s, and gone for good.
    runEvents(1.0);
    std::size_t black = 0;
    EXPECT_TRUE(runEvents(5, [&] { return (black = blackBar()) == 0; })) << black << " black pixels over the window";
    screenshot(std::string("onboarding-after-panel-closed-") + GetParam().name);
    runEvents(2.0);
    EXPECT_EQ(blackBar(), 0u) << "black over the window 5 s on";
    RecordProperty("blackPixelsWaking", std::to_string(blackBar()));

    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -694"));
    ASSERT_TRUE(reaches(FirstRun::Beat::hello));
    runEvents(1.5);
    EXPECT_EQ(blackBar(), 0u) << "black over the window at the hello beat";
    screenshot(std::string("onboarding-after-panel-closed-hello-") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Desktops, FirstRunOverWindowsTest,
                         ::testing::Values(BandCase{"openbox", true}, BandCase{"noWindowManager", false}),
                         [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

// Without a compositor the dim is a picture of the desktop. The first run asked for while the
// open panel closes over a light window, or just after: where the panel was, the dim shows that
// window dimmed from a picture taken once the notch has gone, while another program's window
// keeps moving elsewhere; never the window undimmed, nor the closing panel's black.
struct ClosedPanelCase {
    const char* name;
    bool windowManager;
    // Asked for while the panel still shrinks, or once it has closed.
    bool whileClosing;
};
// Names the case in test listings rather than dumping its bytes.
void PrintTo(const ClosedPanelCase& closed, std::ostream* out) { *out << closed.name; }

class FirstRunAfterThePanelTest : public FirstRunAppTest, public ::testing::WithParamInterface<ClosedPanelCase> {};

TEST_P(FirstRunAfterThePanelTest, WhereThePanelClosedTheDimShowsTheWindowBelowDimmed) {
    ASSERT_FALSE(compositorRuns());
    if (GetParam().windowManager) {
        desktop = DesktopSession::start(display);
        ASSERT_TRUE(desktop) << "openbox did not start";
    }
    constexpr std::uint32_t kLight = 0xF0F0F0;
    client->setRootBackground(0x2A6644);
    // The light window under the notch, and another program's small window far from it, which
    // moves all through the test: the desktop never rests.
    const PixelRect lightFrame{150, 0, 980, 600};
    const xcb_window_t light = client->makeWindow(lightFrame, kLight);
    client->map(light);
    if (desktop)
        client->xdotool("windowmove " + std::to_string(light) + " " + std::to_string(lightFrame.x) + " " +
                        std::to_string(lightFrame.y));
    PixelRect movingFrame{20, 690, 120, 80};
    const xcb_window_t moving = client->makeWindow(movingFrame, 0x3050E0, true);
    client->map(moving);
    ASSERT_TRUE(runEvents(5, [&] { return client->pixel({640, 300}) == kLight; }));
    auto lastStep = std::chrono::steady_clock::now();
    int steps = 0;
    const auto keepMoving = [&] {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastStep < std::chrono::milliseconds(100)) return;
        lastStep = now;
        movingFrame.x = 20 + 40 * (++steps % 8);
        const std::uint32_t at[] = {static_cast<std::uint32_t>(movingFrame.x),
                                    static_cast<std::uint32_t>(movingFrame.y)};
        xcb_configure_window(client->connection().get(), moving, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
        xcb_flush(client->connection().get());
    };
    client->xdotool("mousemove 640 700");
    ASSERT_NO_FATAL_FAILURE(start(true));

    // The panel opens under the pointer, and closes once it has gone 600 px down.
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -694"));
    ASSERT_TRUE(runEvents(5, [&] { return site().viewModel().isExpanded(); }));
    runEvents(0.6);
    const Rect open = site().model().screenRect(site().model().presentation());
    const QRect panel(static_cast<int>(open.x), static_cast<int>(open.y), static_cast<int>(open.width),
                      static_cast<int>(open.height));
    ASSERT_TRUE(runEvents(5, [&] {
        const auto shown = client->pixels({panel.x(), panel.y(), panel.width(), panel.height()});
        return static_cast<std::size_t>(std::count(shown.begin(), shown.end(), 0x000000u)) > shown.size() / 2;
    })) << "the open panel over the light window";
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 600"));
    ASSERT_TRUE(runEvents(5, [&] {
        keepMoving();
        return !site().viewModel().isExpanded();
    }));
    // While closing: as soon as it closes. Closed: once the notch shows only its closed outline.
    if (!GetParam().whileClosing) {
        ASSERT_TRUE(runEvents(5, [&] {
            keepMoving();
            return site().panel().shownArea().boundingRect().height() < panel.height() / 4;
        }));
    }
    root->urlCommands().handleURL("nimbril://onboarding");

    // Where the panel was, but for what of ours shows there now: the window undimmed, or black.
    const auto tally = [&] {
        QRegion ours = site().panel().shownArea();
        if (QWindow* caption = windowTitled(QStringLiteral("Nimbril caption"))) ours += caption->geometry();
        const std::vector<std::uint32_t> shown = client->pixels({panel.x(), panel.y(), panel.width(), panel.height()});
        std::pair<std::size_t, std::size_t> brightAndBlack{0, 0};
        for (int y = 0; y < panel.height(); ++y)
            for (int x = 0; x < panel.width(); ++x) {
                if (ours.contains(QPoint(panel.x() + x, panel.y() + y))) continue;
                const std::uint32_t pixel = shown[static_cast<std::size_t>(y * panel.width() + x)];
                brightAndBlack.first += alike(pixel, kLight, 2);
                brightAndBlack.second += pixel == 0x000000u;
            }
        return brightAndBlack;
    };
    ASSERT_TRUE(runEvents(10, [&] {
        keepMoving();
        return scrimWindow() && root->firstRun() && site().panel().glows();
    }));
    // Once the notch has stopped moving: when its window last changed where it shows.
    auto moved = std::chrono::steady_clock::now();
    const QMetaObject::Connection following =
        QObject::connect(&site().panel(), &NotchPanel::shownChanged, [&] { moved = std::chrono::steady_clock::now(); });
    runEvents(10, [&] {
        keepMoving();
        return std::chrono::steady_clock::now() - moved > std::chrono::milliseconds(500);
    });
    std::pair<std::size_t, std::size_t> left{};
    const bool dimmed = runEvents(3, [&] {
        keepMoving();
        left = tally();
        return left.first == 0 && left.second == 0;
    });
    const double after = std::chrono::duration<double>(std::chrono::steady_clock::now() - moved).count();
    QObject::disconnect(following);
    RecordProperty("secondsFromTheNotchAtRestToTheDim", std::to_string(after));
    EXPECT_TRUE(dimmed) << left.first << " pixels of the light window undimmed and " << left.second
                        << " black where the panel was, " << after << " s after the notch came to rest";
    screenshot(std::string("dim-after-the-panel-") + GetParam().name);
    runEvents(1.0, [&] {
        keepMoving();
        return false;
    });
    EXPECT_EQ(tally(), (std::pair<std::size_t, std::size_t>{0, 0})) << "a second on";
    client->unmap(moving);
    client->unmap(light);
}

INSTANTIATE_TEST_SUITE_P(Desktops, FirstRunAfterThePanelTest,
                         ::testing::Values(ClosedPanelCase{"openboxWhileClosing", true, true},
                                           ClosedPanelCase{"openboxClosed", true, false},
                                           ClosedPanelCase{"noWindowManagerWhileClosing", false, true},
                                           ClosedPanelCase{"noWindowManagerClosed", false, false}),
                         [](const ::testing::TestParamInfo<ClosedPanelCase>& info) {
                             return std::string(info.param.name);
                         });

// WCAG's relative luminance of an X pixel (0xRRGGBB).
double luminance(std::uint32_t pixel) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((pixel >> 16) & 0xFF) + 0.7152 * linear((pixel >> 8) & 0xFF) + 0.0722 * linear(pixel & 0xFF);
}

// How readable the text drawn in `area` is: the contrast ratio of its brightest pixel (the text,
// white) with the commonest one (what it stands on).
double textContrast(const std::vector<std::uint32_t>& area) {
    std::map<std::uint32_t, int> counts;
    std::uint32_t brightest = 0;
    for (const std::uint32_t pixel : area) {
        ++counts[pixel];
        if (luminance(pixel) > luminance(brightest)) brightest = pixel;
    }
    const auto ground = std::max_element(counts.begin(), counts.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    if (ground == counts.end()) return 0;
    return (luminance(brightest) + 0.05) / (luminance(ground->first) + 0.05);
}

// The first run played again while the settings window is open, its title bar just under the
// notch where the invitation goes: the invitation stands on its card there, its two lines
// readable over the window, and plain on the dim again once the window has gone.
TEST_F(FirstRunAppTest, TheInvitationStaysReadableOverTheSettingsWindow) {
    ASSERT_FALSE(compositorRuns());
    desktop = DesktopSession::start(display);
    ASSERT_TRUE(desktop) << "openbox did not start";
    client->setRootBackground(0x2A6644);
    client->xdotool("mousemove 640 700");
    ASSERT_NO_FATAL_FAILURE(start(true));
    root->shell().openSettings(std::string("general"));
    QWindow* settings = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (settings = windowTitled(QStringLiteral("Nimbril Settings"))); }));
    // Its title bar across the caption's lines.
    ASSERT_TRUE(client->xdotool("windowmove " + std::to_string(settings->winId()) + " 180 96"));
    ASSERT_TRUE(runEvents(5, [&] { return settings->geometry().top() > 70 && settings->geometry().top() < 130; }))
        << "the window's page at " << settings->geometry().left() << "," << settings->geometry().top();
    runEvents(0.5);

    root->urlCommands().handleURL("nimbril://onboarding");
    ASSERT_TRUE(staged());
    QQuickWindow* caption = nullptr;
    ASSERT_TRUE(runEvents(10, [&] {
        caption = qobject_cast<QQuickWindow*>(windowTitled(QStringLiteral("Nimbril caption")));
        return caption && scrimWindow();
    }));
    const auto line = [&](const char* name) -> QQuickItem* { return findItem(caption->contentItem(), name); };
    ASSERT_NE(line("invitationHeadline"), nullptr);
    ASSERT_NE(line("invitationPrompt"), nullptr);
    EXPECT_EQ(line("invitationHeadline")->property("text").toString(),
              QStringLiteral("Something\u2019s stirring in your notch"));
    EXPECT_EQ(line("invitationPrompt")->property("text").toString(), QStringLiteral("Move your pointer up to it"));
    // The pixels of one line as the screen shows it.
    const auto shownLine = [&](const char* name) {
        QQuickItem* text = line(name);
        const QPointF at = text->mapToGlobal(QPointF(0, 0));
        return client->pixels({static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())),
                               static_cast<int>(std::ceil(text->width())),
                               static_cast<int>(std::ceil(text->height()))});
    };
    const QRect titleBar(settings->frameGeometry().left(), settings->frameGeometry().top(),
                         settings->frameGeometry().width(),
                         settings->geometry().top() - settings->frameGeometry().top());
    const QPointF promptAt = line("invitationPrompt")->mapToGlobal(QPointF(0, line("invitationPrompt")->height() / 2));
    ASSERT_TRUE(titleBar.adjusted(0, -12, 0, 12).contains(promptAt.toPoint()))
        << "the prompt at " << promptAt.x() << "," << promptAt.y() << " lies by the title bar";
    EXPECT_TRUE(runEvents(5, [&] { return findItem(caption->contentItem(), QStringLiteral("invitationCard")); }))
        << "the invitation on its card over the window";
    for (const char* name : {"invitationHeadline", "invitationPrompt"}) {
        double contrast = 0;
        EXPECT_TRUE(runEvents(5, [&] { return (contrast = textContrast(shownLine(name))) >= 4.5; }))
            << name << " at a contrast of " << contrast;
        RecordProperty(std::string(name) + "Contrast", std::to_string(contrast));
    }
    screenshot("invitation-over-settings");

    // The window gone, the invitation stands on the dim itself again.
    settings->close();
    EXPECT_TRUE(runEvents(5, [&] { return !findItem(caption->contentItem(), QStringLiteral("invitationCard")); }))
        << "still on its card with nothing beneath";
}

TEST_F(FirstRunAppTest, SkippingOnboardingStartsNone) {
    ASSERT_NO_FATAL_FAILURE(start(true));
    runEvents(1);
    EXPECT_EQ(root->firstRun(), nullptr);
    EXPECT_FALSE(site().viewModel().hasFirstRun());
    EXPECT_EQ(windowTree().find("Nimbril scrim"), std::string::npos);
}

}  // namespace first_run_xvfb_test
}  // namespace nimbril::testing
