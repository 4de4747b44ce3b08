// The application's windows and the locked screen, in the running application on the tests' X
// server: a screen locker placed by its own program over the whole screen after the notch (as the
// lockers of X11 desktops are) keeps every window of the application under it, and while logind's
// stand-in on a private system bus says the session is locked no window shows at all.

#include "app/model/list_content.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/qt_notch_sites.h"
#include "app/onboarding/first_run/first_run.h"
#include "tests/app/running_app_fixture.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/stand_in_services.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QProcess>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ios>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbril::testing {
namespace screen_locker_xvfb_test {

constexpr std::uint32_t kLockerBlue = 0x0000FF;
// On the 1280 × 800 screen: the closed notch, the hints below it, the onboarding's caption.
constexpr PixelPoint kOnNotch{640, 6};
constexpr PixelPoint kUnderNotch{640, 45};
constexpr PixelPoint kOnCaption{640, 75};

// A card that needs the person, with its buttons, as an agent posts it.
VeskPayload needsYou(const std::string& id, const std::string& title) {
    VeskPayload payload;
    payload.id = id;
    payload.seq = 1;
    payload.state = VeskState::Attention;
    payload.title = title;
    payload.subtitle = "Waiting for your approval";
    payload.content = ListContent{};
    payload.actions = {VeskAction::button("approve", "Approve", VeskAction::Role::Primary),
                       VeskAction::button("deny", "Deny")};
    return payload;
}

// The application's windows that Qt has shown, by title.
std::vector<QWindow*> shownWindows() {
    std::vector<QWindow*> shown;
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && window->isVisible()) shown.push_back(window);
    return shown;
}

std::string titles(const std::vector<QWindow*>& windows) {
    std::string all;
    for (const QWindow* window : windows) all += "\"" + window->title().toStdString() + "\" ";
    return all;
}

class ScreenLockerTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
    }

    // Every window of the application that the server shows lies under `locker`.
    ::testing::AssertionResult allUnder(xcb_window_t locker) {
        const auto order = client->stackingOrder();
        const auto index = [&](xcb_window_t window) {
            const auto found = std::find(order.begin(), order.end(), window);
            return found == order.end() ? -1 : found - order.begin();
        };
        const auto lockerAt = index(locker);
        if (lockerAt < 0) return ::testing::AssertionFailure() << "the locker is not on the server";
        for (QWindow* window : shownWindows())
            if (index(static_cast<xcb_window_t>(window->winId())) > lockerAt)
                return ::testing::AssertionFailure()
                       << "\"" << window->title().toStdString() << "\" lies over the locker";
        return ::testing::AssertionSuccess();
    }
    // Over `seconds`, every window of the application stays under the locker and the screen shows
    // only the locker at each point.
    void staysUnder(xcb_window_t locker, double seconds, const std::vector<PixelPoint>& points) {
        for (double waited = 0; waited < seconds; waited += 0.1) {
            runEvents(0.1);
            ASSERT_TRUE(allUnder(locker)) << "after " << waited << " s";
            for (const PixelPoint& p : points)
                ASSERT_EQ(client->pixel(p), kLockerBlue) << p.x << "," << p.y << " after " << waited << " s";
        }
    }
    xcb_window_t mapLocker() {
        const auto locker = client->makeWindow({0, 0, 1280, 800}, kLockerBlue, true);
        client->map(locker);
        client->sync();
        return locker;
    }
    // The onboarding's stage in the notch, its scrim over the screen and its caption under the notch.
    bool onboardingShows() {
        const auto shown = shownWindows();
        const auto titled = [&](const char* title) {
            return std::any_of(shown.begin(), shown.end(),
                               [title](QWindow* window) { return window->title() == QLatin1String(title); });
        };
        return root->firstRun() && site().viewModel().firstRunView() && titled("Nimbril scrim") &&
               titled("Nimbril caption") && static_cast<QWindow&>(site().panel()).isVisible();
    }
    static bool hintShown() {
        const auto shown = shownWindows();
        return std::any_of(shown.begin(), shown.end(),
                           [](QWindow* window) { return window->title() == QStringLiteral("Nimbril hint"); });
    }
};

TEST_F(ScreenLockerTest, HintsAndTheNotchComingBackStayUnderALockerMappedAfterTheNotch) {
    ASSERT_NO_FATAL_FAILURE(startRoot());
    ASSERT_NO_FATAL_FAILURE(waitForPanel());
    ASSERT_TRUE(eventually([&] { return client->pixel(kOnNotch) == 0x000000; }));
    const auto locker = mapLocker();
    ASSERT_TRUE(eventually([&] { return client->pixel(kOnNotch) == kLockerBlue; }));

    // Hidden by the person, the notch says how to bring it back; a card that needs the person
    // then says so under the notch, as the hidden notch cannot.
    root->notches()->setHiddenByUser(true, std::string("Nimbril is hidden. Ctrl+Alt+Shift+B brings it back"));
    ASSERT_NO_FATAL_FAILURE(staysUnder(locker, 0.5, {kOnNotch, kUnderNotch}));
    root->store().receive(VeskUpdate{needsYou("dev.lab/build", "Secret project build")},
                          VeskSource{"dev.lab", "Lab", {}, {}});
    ASSERT_TRUE(eventually([&] { return root->store().peek().has_value(); }));
    ASSERT_NO_FATAL_FAILURE(staysUnder(locker, 1.0, {kOnNotch, kUnderNotch}));
    EXPECT_FALSE(hintShown()) << "a hint nobody can read is not kept for after the locker";

    // The notch comes back, with the card's peek, still under the locker.
    root->notches()->setHiddenByUser(false, std::nullopt);
    ASSERT_TRUE(eventually([&] { return static_cast<QWindow&>(site().panel()).isVisible(); }));
    ASSERT_NO_FATAL_FAILURE(staysUnder(locker, 1.0, {kOnNotch, kUnderNotch}));
    root->notches()->showHint("Copied", std::nullopt);
    ASSERT_NO_FATAL_FAILURE(staysUnder(locker, 0.5, {kOnNotch, kUnderNotch}));

    client->unmap(locker);
    EXPECT_TRUE(eventually([&] { return client->pixel(kOnNotch) == 0x000000; })) << "the notch shows once unlocked";
    EXPECT_FALSE(hintShown()) << titles(shownWindows());
}

// Without a compositor the scrim dims a picture of the desktop, which cannot be taken while the
// locker covers it: it is taken once the locker has gone, and the dim shows the desktop dimmed.
TEST_F(ScreenLockerTest, TheOnboardingStartedUnderALockerStaysUnderItAndDimsTheDesktopAfter) {
    constexpr std::uint32_t kGreen = 0x2E9E4A;
    client->setRootBackground(kGreen);
    const auto locker = mapLocker();
    client->xdotool("mousemove 640 700");
    ASSERT_NO_FATAL_FAILURE(startRoot({.noRuntime = true, .skipOnboarding = false}));
    ASSERT_TRUE(eventually([&] { return root->firstRun() && site().viewModel().firstRunView(); }));
    ASSERT_NO_FATAL_FAILURE(staysUnder(locker, 1.5, {kOnNotch, kOnCaption, {100, 700}}));
    client->unmap(locker);
    client->sync();
    EXPECT_TRUE(eventually([&] { return onboardingShows(); })) << titles(shownWindows());
    // The green desktop, dimmed: neither the locker nor black.
    const auto dimmedGreen = [](std::uint32_t pixel) {
        const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        return g > r + 15 && g > b + 15 && g < static_cast<int>((kGreen >> 8) & 0xFF) - 20;
    };
    EXPECT_TRUE(eventually([&] {
        return dimmedGreen(client->pixel({100, 700}));
    })) << "the dim over the desktop once unlocked: "
        << std::hex << client->pixel({100, 700});
    snapshot("onboarding-after-the-locker");
}

// The application on a private bus that stands in for the system bus, where the stand-ins of
// logind and the screen savers own their names.
class LockedSessionTest : public ScreenLockerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ScreenLockerTest::SetUp());
        const std::string config = (temp / "bus.conf").string();
        // No service folders: nothing is started on demand.
        std::ofstream(config) << "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                                 "<auth>EXTERNAL</auth><policy context=\"default\">"
                                 "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                 "<allow own=\"*\"/></policy></busconfig>";
        m_bus.start(QStringLiteral(DBUS_DAEMON), {QStringLiteral("--config-file=") + QString::fromStdString(config),
                                                  QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_bus.waitForReadyRead(10000)) << "the private bus did not start";
        m_address = m_bus.readLine().trimmed().toStdString();
        ASSERT_FALSE(m_address.empty());
        // The application's system bus; the stand-ins take it for their session bus.
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.c_str(), 1);
        const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        const std::optional<std::string> kept = session ? std::optional<std::string>(session) : std::nullopt;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
        m_standIns = std::make_unique<StandInServices>(SYSTEM_PYTHON, LOGIND_STAND_INS);
        if (kept)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", kept->c_str(), 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        ASSERT_TRUE(m_standIns->ready()) << m_standIns->errors();
    }
    void TearDown() override {
        ScreenLockerTest::TearDown();
        m_standIns.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("nimbril-test-control"));
        m_bus.kill();
        m_bus.waitForFinished(5000);
    }

    // Sets a property of the session on logind's stand-in, which announces it.
    void setSession(const char* property, bool value) {
        QDBusConnection bus =
            QDBusConnection::connectToBus(QString::fromStdString(m_address), QStringLiteral("nimbril-test-control"));
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("dev.nimbril.TestControl"), QStringLiteral("/control"),
            QStringLiteral("dev.nimbril.TestControl"), QStringLiteral("SetSessionProperty"));
        call.setArguments({QString::fromLatin1(property), value, true});
        const QDBusMessage reply = bus.call(call);
        ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    }

    QProcess m_bus;
    std::string m_address;
    std::unique_ptr<StandInServices> m_standIns;
};

TEST_F(LockedSessionTest, WhileLoggedLockedNoWindowShowsAndWhatWasDueMeanwhileNeverShowsLater) {
    ASSERT_NO_FATAL_FAILURE(startRoot());
    ASSERT_NO_FATAL_FAILURE(waitForPanel());
    ASSERT_TRUE(eventually([&] { return client->pixel(kOnNotch) == 0x000000; }));
    const auto below = client->makeWindow({0, 0, 1280, 800}, 0x00FF00);
    client->map(below);
    client->sync();

    ASSERT_NO_FATAL_FAILURE(setSession("LockedHint", true));
    ASSERT_TRUE(eventually([&] { return shownWindows().empty(); })) << titles(shownWindows());
    // The server may take a moment more than Qt to unmap, on a busy machine.
    ASSERT_TRUE(eventually([&] {
        return client->pixel(kOnNotch) == 0x00FF00u && client->pixel(kUnderNotch) == 0x00FF00u;
    })) << "the screen under the hidden notch";
    // What comes meanwhile: a card that needs the person, and hints about it.
    root->store().receive(VeskUpdate{needsYou("dev.lab/build", "Secret project build")},
                          VeskSource{"dev.lab", "Lab", {}, {}});
    ASSERT_TRUE(eventually([&] { return root->store().peek().has_value(); }));
    root->notches()->showHint("Secret project build needs you", std::string("Approve or deny it"));
    root->notches()->setHiddenByUser(true, std::string("Nimbril is hidden. Ctrl+Alt+Shift+B brings it back"));
    root->notches()->setHiddenByUser(false, std::nullopt);
    for (int i = 0; i < 10; ++i) {
        runEvents(0.1);
        ASSERT_TRUE(shownWindows().empty()) << titles(shownWindows()) << " after " << i + 1 << " × 0.1 s";
        ASSERT_EQ(client->pixel(kOnNotch), 0x00FF00u) << "after " << i + 1 << " × 0.1 s";
        ASSERT_EQ(client->pixel(kUnderNotch), 0x00FF00u) << "after " << i + 1 << " × 0.1 s";
    }

    ASSERT_NO_FATAL_FAILURE(setSession("LockedHint", false));
    ASSERT_TRUE(eventually([&] { return static_cast<QWindow&>(site().panel()).isVisible(); }))
        << "the notch is shown again: " << titles(shownWindows());
    ASSERT_TRUE(eventually([&] { return client->pixel(kOnNotch) == 0x000000; }))
        << "the notch is back on the screen, which shows " << std::hex << client->pixel(kOnNotch);
    for (int i = 0; i < 20; ++i) {
        runEvents(0.1);
        ASSERT_FALSE(hintShown()) << "a hint due while locked, shown " << i + 1 << " × 0.1 s after the unlock";
    }
    client->unmap(below);
}

TEST_F(LockedSessionTest, TheOnboardingsWindowsGoWhileLockedAndComeBackAfter) {
    client->xdotool("mousemove 640 700");
    ASSERT_NO_FATAL_FAILURE(startRoot({.noRuntime = true, .skipOnboarding = false}));
    ASSERT_TRUE(eventually([&] { return onboardingShows(); })) << titles(shownWindows());
    ASSERT_NO_FATAL_FAILURE(setSession("LockedHint", true));
    ASSERT_TRUE(eventually([&] { return shownWindows().empty(); })) << titles(shownWindows());
    for (int i = 0; i < 10; ++i) {
        runEvents(0.1);
        ASSERT_TRUE(shownWindows().empty()) << titles(shownWindows());
    }
    ASSERT_NO_FATAL_FAILURE(setSession("LockedHint", false));
    EXPECT_TRUE(eventually([&] { return onboardingShows(); })) << titles(shownWindows());
}

TEST_F(LockedSessionTest, AFirstRunAskedForWhileLockedIsNotWokenByThePointerPassingTheHiddenNotch) {
    client->xdotool("mousemove 640 700");
    ASSERT_NO_FATAL_FAILURE(setSession("LockedHint", true));
    ASSERT_NO_FATAL_FAILURE(startRoot({.noRuntime = true, .skipOnboarding = false}));
    ASSERT_TRUE(eventually([&] { return root->firstRun() && site().viewModel().firstRunView(); }));
    ASSERT_TRUE(eventually([&] { return shownWindows().empty(); })) << titles(shownWindows());
    const auto beat = [&] { return root->firstRun()->beat(); };
    ASSERT_EQ(beat(), FirstRun::Beat::waking);
    const auto notch = static_cast<xcb_window_t>(site().panel().winId());
    const Rect frame = site().panel().frame();
    // Whether the notch's window takes the pointer at the top centre of the screen.
    const auto takesTopCentre = [&] {
        const PixelPoint at{640 - static_cast<int>(frame.x), 6 - static_cast<int>(frame.y)};
        const auto region = client->inputRegion(notch);
        return std::any_of(region.begin(), region.end(), [&](const PixelRect& r) {
            return at.x >= r.x && at.x < r.x + r.width && at.y >= r.y && at.y < r.y + r.height;
        });
    };
    EXPECT_TRUE(client->inputRegion(notch).empty()) << "the locked notch takes no pointer anywhere";

    // A person's pointer goes up to the top centre, lingers across the notch and comes down again.
    const auto moveBy = [&](int dx, int dy) {
        ASSERT_TRUE(client->xdotool("mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy)));
        runEvents(0.03);
    };
    for (int i = 0; i < 14; ++i) ASSERT_NO_FATAL_FAILURE(moveBy(0, -50));
    for (const int dx : {-30, -30, 20, 20, 20, 20, 20, -20, -20}) ASSERT_NO_FATAL_FAILURE(moveBy(dx, 0));
    runEvents(1.0);
    EXPECT_EQ(beat(), FirstRun::Beat::waking) << "the pointer passing the unseen notch moved the first run on";
    EXPECT_TRUE(shownWindows().empty()) << titles(shownWindows());
    EXPECT_TRUE(client->inputRegion(notch).empty());
    for (int i = 0; i < 10; ++i) ASSERT_NO_FATAL_FAILURE(moveBy(0, 60));

    // Unlocked, the stage still waits for the person, and the notch takes the pointer again.
    ASSERT_NO_FATAL_FAILURE(setSession("LockedHint", false));
    ASSERT_TRUE(eventually([&] { return static_cast<QWindow&>(site().panel()).isVisible(); }));
    EXPECT_TRUE(eventually(takesTopCentre)) << "the notch takes no pointer after the unlock";
    runEvents(0.5);
    EXPECT_EQ(beat(), FirstRun::Beat::waking);
    EXPECT_NE(site().viewModel().firstRunView(), nullptr);
    snapshot("first-run-after-the-unlock");
    // Now that it shows, the person's hover wakes it.
    for (int i = 0; i < 12; ++i) ASSERT_NO_FATAL_FAILURE(moveBy(0, -60));
    EXPECT_TRUE(eventually([&] { return beat() == FirstRun::Beat::hello; }));
}

}  // namespace screen_locker_xvfb_test
}  // namespace nimbril::testing
