// The Linux system events against stand-ins for logind, timedate1 and the screen savers
// (fake_system_services.py) on the private bus of dbus-run-session.
#include "app/platform/system_events/linux_system_events.h"

#include "app/platform/log.h"
#include "app/platform/manual_scheduler.h"
#include "tests/platform/system_events_test_support.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/stand_in_services.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {
namespace linux_system_events_test {

namespace fs = std::filesystem;
using testing::CurrentZone;
using testing::HostZone;

class LinuxSystemEventsTest : public testing::StandInsTest {
protected:
    void SetUp() override {
        StandInsTest::SetUp();
        if (HasFatalFailure()) return;
        fs::create_symlink("/usr/share/zoneinfo/UTC", folder.path() / "localtime");
    }

    static std::string bus() {
        const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        return address ? address : "";
    }

    void make(std::string address = bus()) {
        LinuxSystemEvents::Options options{address, address, (folder.path() / "localtime").string()};
        events = std::make_unique<LinuxSystemEvents>(clock, scheduler, options);
        subscription = events->subscribe([this](SystemEvent event) {
            heard.push_back(event);
            if (event == SystemEvent::timeZoneChanged) zonesSeen.push_back(CurrentZone::id());
        });
    }

    // Asks the stand-ins to do something, and waits for their answer.
    static void control(const QString& method, const QVariantList& arguments) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(QStringLiteral("dev.nimbril.TestControl"), QStringLiteral("/control"),
                                           QStringLiteral("dev.nimbril.TestControl"), method);
        call.setArguments(arguments);
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
        ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    }

    bool hear(std::size_t count) {
        return testing::runEvents(20, [&] { return heard.size() >= count; });
    }

    // The session is found by an asynchronous call; until then its signals go unheard.
    void lockOnceTheSessionIsFollowed() {
        ASSERT_TRUE(testing::runEvents(20, [&] {
            control(QStringLiteral("SessionSignal"), {QStringLiteral("Lock")});
            return testing::runEvents(0.1, [&] { return !heard.empty(); });
        }));
    }

    testing::TempFolder folder;
    CurrentZone zone{"UTC"};
    ManualClock clock{testing::utc(2026, 5, 10, 12)};
    ManualScheduler scheduler{clock};
    std::unique_ptr<LinuxSystemEvents> events;
    SystemEvents::Subscription subscription;
    std::vector<SystemEvent> heard;
    std::vector<std::string> zonesSeen;
};

TEST_F(LinuxSystemEventsTest, TheMachineWakesWhenItsSleepEnds) {
    make();
    control(QStringLiteral("PrepareForSleep"), {true});
    control(QStringLiteral("PrepareForSleep"), {false});
    ASSERT_TRUE(hear(1));
    testing::runEvents(0.2);
    EXPECT_EQ(heard, std::vector<SystemEvent>{SystemEvent::woke});
}

TEST_F(LinuxSystemEventsTest, LockSignalsAndTheLockedHintAnnounceEachChangeOnce) {
    make();
    lockOnceTheSessionIsFollowed();
    control(QStringLiteral("SetSessionProperty"), {QStringLiteral("LockedHint"), true, true});
    control(QStringLiteral("SessionSignal"), {QStringLiteral("Unlock")});
    ASSERT_TRUE(hear(2));
    // Only named as changed: its value is asked for.
    control(QStringLiteral("SetSessionProperty"), {QStringLiteral("LockedHint"), true, false});
    ASSERT_TRUE(hear(3));
    control(QStringLiteral("SetSessionProperty"), {QStringLiteral("Active"), false, true});
    ASSERT_TRUE(hear(4));
    testing::runEvents(0.2);
    EXPECT_EQ(heard, (std::vector<SystemEvent>{SystemEvent::locked, SystemEvent::unlocked, SystemEvent::locked,
                                               SystemEvent::sessionInactive}));
    // The stand-ins outlive the test: the next one starts unlocked and in front.
    control(QStringLiteral("SetSessionProperty"), {QStringLiteral("LockedHint"), false, false});
    control(QStringLiteral("SetSessionProperty"), {QStringLiteral("Active"), true, false});
}

TEST_F(LinuxSystemEventsTest, ASessionLockedBeforeTheStartIsLockedFromTheStart) {
    control(QStringLiteral("SetSessionProperty"), {QStringLiteral("LockedHint"), true, false});
    make();
    ASSERT_TRUE(hear(1));
    control(QStringLiteral("SetSessionProperty"), {QStringLiteral("LockedHint"), false, true});
    ASSERT_TRUE(hear(2));
    testing::runEvents(0.2);
    EXPECT_EQ(heard, (std::vector<SystemEvent>{SystemEvent::locked, SystemEvent::unlocked}));
}

TEST_F(LinuxSystemEventsTest, EitherScreenSaverNameTellsOfTheScreens) {
    make();
    control(QStringLiteral("ScreenSaver"), {QStringLiteral("gnome"), true});
    ASSERT_TRUE(hear(1));
    control(QStringLiteral("ScreenSaver"), {QStringLiteral("freedesktop"), true});
    control(QStringLiteral("ScreenSaver"), {QStringLiteral("freedesktop"), false});
    ASSERT_TRUE(hear(2));
    testing::runEvents(0.2);
    EXPECT_EQ(heard, (std::vector<SystemEvent>{SystemEvent::screensAsleep, SystemEvent::screensAwake}));
}

TEST_F(LinuxSystemEventsTest, ANewZoneFromTimedateIsCurrentWhenAnnounced) {
    make();
    HostZone host("Asia/Tokyo");
    control(QStringLiteral("SetTimezone"), {QStringLiteral("Asia/Tokyo")});
    ASSERT_TRUE(hear(1));
    EXPECT_EQ(heard.front(), SystemEvent::timeZoneChanged);
    EXPECT_EQ(zonesSeen, std::vector<std::string>{"Asia/Tokyo"});
}

TEST_F(LinuxSystemEventsTest, AReplacedZoneFileIsANewZone) {
    make();
    HostZone host("Europe/Paris");
    const fs::path link = folder.path() / "localtime";
    fs::create_symlink("/usr/share/zoneinfo/Europe/Paris", folder.path() / "localtime.new");
    fs::rename(folder.path() / "localtime.new", link);
    ASSERT_TRUE(hear(1));
    EXPECT_EQ(heard.front(), SystemEvent::timeZoneChanged);
    EXPECT_EQ(zonesSeen, std::vector<std::string>{"Europe/Paris"});
}

TEST_F(LinuxSystemEventsTest, WithoutABusItSaysSoOnceAndStaysQuiet) {
    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&lines](const LogRecord& record) {
        if (record.level == LogLevel::Info) lines.push_back(record.message);
    });
    make("unix:path=/nonexistent/bus");
    testing::runEvents(0.3);
    setLogSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"The system bus is not reachable: no wake, lock or session events",
                                               "The session bus is not reachable: no screen saver events"}));
    EXPECT_TRUE(heard.empty());
}

}  // namespace linux_system_events_test
}  // namespace nimbril
