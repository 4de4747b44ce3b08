// The BlueZ backend against a stand-in for BlueZ (fake_bluez.py) on the private bus of
// dbus-run-session, read through the headphones the sound card offers.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>

#include <algorithm>

#include "app/platform/bluetooth/bluez_bluetooth_devices.h"
#include "app/platform/bluetooth/headphones.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/stand_in_services.h"

namespace nimbril {
namespace bluez_bluetooth_devices_test {

class BluezBluetoothDevicesTest : public testing::StandInsTest {
protected:
    static QDBusMessage control(const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(QStringLiteral("dev.nimbril.BluezTestControl"), QStringLiteral("/control"),
                                           QStringLiteral("dev.nimbril.BluezTestControl"), method);
        call.setArguments(arguments);
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
        return reply;
    }

    void TearDown() override { control(QStringLiteral("SetPowered"), {true}); }

    BluezBluetoothDevices devices{QDBusConnection::sessionBus()};
    Headphones headphones{devices};
};

TEST_F(BluezBluetoothDevicesTest, OffersPairedHeadphonesThatAreNotConnected) {
    EXPECT_EQ(headphones.access(), BluetoothAccess::Allowed);
    const std::vector<PairedHeadphones> expected{{"AA:AA:AA:AA:AA:AA", "Ana’s Buds"},
                                                 {"BB:BB:BB:BB:BB:BB", "BB:BB:BB:BB:BB:BB"}};
    EXPECT_EQ(headphones.disconnected(), expected);
}

TEST_F(BluezBluetoothDevicesTest, AccessFollowsTheAdapter) {
    control(QStringLiteral("SetPowered"), {false});
    EXPECT_EQ(devices.access(), BluetoothAccess::Denied);
    EXPECT_TRUE(headphones.disconnected().empty());
    int answers = 0;
    headphones.askForAccess([&answers] { ++answers; });
    EXPECT_EQ(answers, 0) << "the answer comes on a later turn";
    EXPECT_TRUE(testing::runEvents(5, [&answers] { return answers == 1; }));

    control(QStringLiteral("RemoveAdapter"));
    EXPECT_EQ(devices.access(), BluetoothAccess::Allowed) << "no adapter: nothing to allow";
}

TEST_F(BluezBluetoothDevicesTest, ConnectsThroughTheDeviceAndReportsTheOutcome) {
    std::vector<std::pair<std::string, bool>> outcomes;
    for (const char* address : {"AA:AA:AA:AA:AA:AA", "BB:BB:BB:BB:BB:BB", "EE:EE:EE:EE:EE:EE"})
        headphones.connect(address, [&outcomes, address](bool opened) { outcomes.emplace_back(address, opened); });
    ASSERT_EQ(outcomes.size(), 1u) << "only the unknown address ends at once";
    EXPECT_EQ(outcomes[0], std::make_pair(std::string("EE:EE:EE:EE:EE:EE"), false));
    EXPECT_TRUE(testing::runEvents(10, [&outcomes] { return outcomes.size() == 3; }));
    const std::vector<std::pair<std::string, bool>> expected{
        {"EE:EE:EE:EE:EE:EE", false}, {"AA:AA:AA:AA:AA:AA", true}, {"BB:BB:BB:BB:BB:BB", false}};
    std::sort(outcomes.begin() + 1, outcomes.end());
    EXPECT_EQ(outcomes, expected);
    const QStringList called = control(QStringLiteral("Connects")).arguments().front().toStringList();
    EXPECT_EQ(called.size(), 2);
}

}  // namespace bluez_bluetooth_devices_test
}  // namespace nimbril
