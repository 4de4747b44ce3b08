// The Linux power backends against stand-ins for UPower, the power-profiles service, logind, the
// desktop portal and the screen saver (fake_power_services.py) on the private bus of
// dbus-run-session.
#include "app/platform/log.h"
#include "app/platform/power/linux_power_sources.h"
#include "app/platform/power/logind_wake_hold.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/stand_in_services.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace nimbril {
namespace linux_power_test {

namespace fs = std::filesystem;

const QString kBattery = QStringLiteral("/org/freedesktop/UPower/devices/battery_BAT0");
const QString kAdapter = QStringLiteral("/org/freedesktop/UPower/devices/line_power_AC");
const QString kMouse = QStringLiteral("/org/freedesktop/UPower/devices/mouse_0");

class LinuxPowerTest : public testing::StandInsTest {
protected:
    static QDBusMessage control(const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(QStringLiteral("dev.nimbril.PowerTestControl"), QStringLiteral("/control"),
                                           QStringLiteral("dev.nimbril.PowerTestControl"), method);
        call.setArguments(arguments);
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
        return reply;
    }

    static std::vector<std::string> strings(const QString& method) {
        std::vector<std::string> list;
        const QDBusMessage reply = control(method);
        if (reply.arguments().isEmpty()) return list;
        for (const QString& text : reply.arguments().front().toStringList()) list.push_back(text.toStdString());
        return list;
    }

    static void setDevice(const QString& path, const QVariantMap& values) {
        control(QStringLiteral("SetDevice"), {path, values});
    }

    static QVariantMap battery(double percentage, uint state, qint64 toEmpty = 0, qint64 toFull = 0) {
        return {{QStringLiteral("Type"), uint(2)},     {QStringLiteral("PowerSupply"), true},
                {QStringLiteral("IsPresent"), true},   {QStringLiteral("Percentage"), percentage},
                {QStringLiteral("State"), state},      {QStringLiteral("TimeToEmpty"), toEmpty},
                {QStringLiteral("TimeToFull"), toFull}};
    }

    static QVariantMap adapter(bool online) {
        return {{QStringLiteral("Type"), uint(1)},
                {QStringLiteral("PowerSupply"), true},
                {QStringLiteral("Online"), online}};
    }
};

TEST_F(LinuxPowerTest, UPowersBatteryBecomesADescriptionAndFollowsItsChanges) {
    setDevice(kAdapter, adapter(false));
    setDevice(kBattery, battery(81.6, 2, 7500));
    QVariantMap mouse = battery(40, 2);
    mouse[QStringLiteral("PowerSupply")] = false;
    setDevice(kMouse, mouse);

    LinuxPowerSources power(QDBusConnection::sessionBus(), "/nonexistent");
    ASSERT_TRUE(power.usesUPower());
    std::vector<PowerChange> heard;
    Subscription subscription = power.subscribe([&](PowerChange change) { heard.push_back(change); });

    const nlohmann::json expected = {{"Type", "InternalBattery"},
                                     {"Is Present", true},
                                     {"Current Capacity", 82},
                                     {"Max Capacity", 100},
                                     {"Power Source State", "Battery Power"},
                                     {"Is Charging", false},
                                     {"Is Charged", false},
                                     {"Time to Empty", 125},
                                     {"Time to Full Charge", -1}};
    EXPECT_EQ(power.descriptions(), std::vector<nlohmann::json>{expected});

    setDevice(kAdapter, {{QStringLiteral("Online"), true}});
    setDevice(kBattery, {{QStringLiteral("State"), uint(1)}, {QStringLiteral("TimeToFull"), qint64(1800)}});
    ASSERT_TRUE(testing::runEvents(20, [&] { return heard.size() >= 2; }));
    const nlohmann::json charging = power.descriptions().front();
    EXPECT_EQ(charging["Power Source State"], "AC Power");
    EXPECT_EQ(charging["Is Charging"], true);
    EXPECT_EQ(charging["Time to Full Charge"], 30);

    control(QStringLiteral("RemoveDevice"), {kBattery});
    ASSERT_TRUE(testing::runEvents(20, [&] { return power.descriptions().empty(); }));
    setDevice(kBattery, battery(100, 4));
    ASSERT_TRUE(testing::runEvents(20, [&] { return !power.descriptions().empty(); }));
    EXPECT_EQ(power.descriptions().front()["Is Charged"], true);
    EXPECT_EQ(heard, std::vector<PowerChange>(heard.size(), PowerChange::sources));
    control(QStringLiteral("RemoveDevice"), {kMouse});
    control(QStringLiteral("RemoveDevice"), {kAdapter});
}

TEST_F(LinuxPowerTest, PowerSavingFollowsTheProfile) {
    LinuxPowerSources power(QDBusConnection::sessionBus(), "/nonexistent");
    std::vector<PowerChange> heard;
    Subscription subscription = power.subscribe([&](PowerChange change) { heard.push_back(change); });
    testing::runEvents(0.3);
    EXPECT_FALSE(power.isLowPowerMode());
    control(QStringLiteral("SetProfile"), {QStringLiteral("power-saver")});
    ASSERT_TRUE(testing::runEvents(20, [&] { return power.isLowPowerMode(); }));
    control(QStringLiteral("SetProfile"), {QStringLiteral("balanced")});
    ASSERT_TRUE(testing::runEvents(20, [&] { return !power.isLowPowerMode(); }));
    EXPECT_EQ(heard, std::vector<PowerChange>(2, PowerChange::lowPowerMode));
}

TEST_F(LinuxPowerTest, WithoutUPowerTheKernelsSuppliesAreRead) {
    testing::TempFolder folder;
    const fs::path bat = folder.path() / "BAT0";
    fs::create_directories(bat);
    std::ofstream(bat / "type") << "Battery\n";
    std::ofstream(bat / "capacity") << "47\n";
    std::ofstream(bat / "status") << "Discharging\n";
    const QString name = QStringLiteral("nimbril-power-test-nowhere");
    {
        LinuxPowerSources power(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), name),
                                folder.path());
        EXPECT_FALSE(power.usesUPower());
        ASSERT_EQ(power.descriptions().size(), 1u);
        EXPECT_EQ(power.descriptions().front()["Current Capacity"], 47);
    }
    QDBusConnection::disconnectFromBus(name);
}

TEST_F(LinuxPowerTest, AHoldIsOneInhibitorThatSwapsWithTheScreenAndEndsWhenReleased) {
    LogindWakeHold hold(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
    ASSERT_TRUE(hold.hold(true));
    ASSERT_TRUE(hold.hold(true));
    EXPECT_EQ(strings(QStringLiteral("HeldInhibitors")),
              std::vector<std::string>{"sleep:idle|Nimbril|Nimbril Keep Awake|block"});
    EXPECT_EQ(strings(QStringLiteral("DesktopInhibits")), std::vector<std::string>{"portal 12 Nimbril Keep Awake"});

    ASSERT_TRUE(hold.hold(false));
    EXPECT_EQ(strings(QStringLiteral("HeldInhibitors")),
              std::vector<std::string>{"sleep|Nimbril|Nimbril Keep Awake|block"});
    EXPECT_TRUE(strings(QStringLiteral("DesktopInhibits")).empty());

    hold.release();
    EXPECT_TRUE(strings(QStringLiteral("HeldInhibitors")).empty());
    hold.release();
}

TEST_F(LinuxPowerTest, ARefusalAnswersFalseAndSaysSo) {
    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&lines](const LogRecord& record) {
        if (record.level == LogLevel::Error) lines.push_back(record.category + ": " + record.message);
    });
    control(QStringLiteral("RefuseInhibitors"), {true});
    LogindWakeHold hold(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
    EXPECT_FALSE(hold.hold(true));
    control(QStringLiteral("RefuseInhibitors"), {false});
    setLogSink(previous);
    EXPECT_EQ(lines,
              std::vector<std::string>{"app.nimbril.mac.sources: Keep Awake couldn't hold the computer awake: -1"});
    EXPECT_TRUE(strings(QStringLiteral("HeldInhibitors")).empty());
    EXPECT_TRUE(strings(QStringLiteral("DesktopInhibits")).empty());
}

// Last: the portal's name is gone for the rest of the run.
TEST_F(LinuxPowerTest, WithoutThePortalTheScreenSaverKeepsTheScreenOn) {
    control(QStringLiteral("DropName"), {QStringLiteral("org.freedesktop.portal.Desktop")});
    {
        LogindWakeHold hold(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
        ASSERT_TRUE(hold.hold(true));
        EXPECT_EQ(strings(QStringLiteral("DesktopInhibits")),
                  std::vector<std::string>{"screensaver Nimbril Nimbril Keep Awake"});
    }
    // Dropping the holder lets go of everything.
    EXPECT_TRUE(strings(QStringLiteral("HeldInhibitors")).empty());
    EXPECT_TRUE(strings(QStringLiteral("DesktopInhibits")).empty());
}

}  // namespace linux_power_test
}  // namespace nimbril
