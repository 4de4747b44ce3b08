// Whether the data server can answer, asked of the private bus of dbus-run-session: a registry
// owned there, one the bus can start (its service file in the tests' XDG_DATA_HOME), one that is
// neither, and no bus at all; an owner that comes later is told.
#include "app/platform/evolution/session_bus_eds_availability.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QRegularExpression>
#include <QStringList>

#include "tests/support/qt_event_loop.h"

namespace nimbril {
namespace session_bus_eds_availability_test {

const QString kOwnedRegistry = QStringLiteral("dev.nimbril.OwnedRegistry");
const QString kStartableRegistry = QStringLiteral("dev.nimbril.StartableRegistry");
const QString kMissingRegistry = QStringLiteral("dev.nimbril.MissingRegistry");
const QString kLateRegistry = QStringLiteral("dev.nimbril.LateRegistry");

class SessionBusEdsAvailabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ensureCoreApplication();
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "the test runs on a bus of dbus-run-session";
    }
    // Another client of the bus, as the data server is.
    static QDBusConnection otherClient(const QString& name) {
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    }
};

TEST_F(SessionBusEdsAvailabilityTest, AnswersWhenTheRegistryIsOwnedOrTheBusCanStartIt) {
    QDBusConnection owner = otherClient(QStringLiteral("registry-owner"));
    ASSERT_TRUE(owner.registerService(kOwnedRegistry));
    const QDBusConnection session = QDBusConnection::sessionBus();
    const QDBusConnection noBus =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/nimbril-bus"), QStringLiteral("no-bus"));
    ASSERT_FALSE(noBus.isConnected());

    struct Case {
        const char* what;
        QDBusConnection bus;
        QString registry;
        bool answers;
    };
    const Case cases[] = {
        {"owned", session, kOwnedRegistry, true},
        {"startable by the bus", session, kStartableRegistry, true},
        {"neither owned nor startable", session, kMissingRegistry, false},
        {"no bus", noBus, kOwnedRegistry, false},
    };
    for (const Case& c : cases) {
        const SessionBusEdsAvailability availability(c.bus, c.registry);
        EXPECT_EQ(availability.canAnswer(), c.answers) << c.what;
        EXPECT_EQ(availability.canAnswer(), c.answers) << c.what << ", asked again";
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("registry-owner"));
}

TEST_F(SessionBusEdsAvailabilityTest, ARegistryThatComesLaterIsToldAndThenAnswers) {
    SessionBusEdsAvailability availability(QDBusConnection::sessionBus(), kLateRegistry);
    ASSERT_FALSE(availability.canAnswer());
    int told = 0;
    const Subscription subscription = availability.subscribe([&] { ++told; });
    testing::runEvents(0.2);
    EXPECT_EQ(told, 0) << "nothing came yet";

    QDBusConnection owner = otherClient(QStringLiteral("late-owner"));
    ASSERT_TRUE(owner.registerService(kLateRegistry));
    EXPECT_TRUE(testing::runEvents(20, [&] { return told > 0; }));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(availability.canAnswer());
    QDBusConnection::disconnectFromBus(QStringLiteral("late-owner"));
}

// The name is libedataserver's own and changes with its interface's version: where the data
// server is installed, its registry is the one the bus can start.
TEST_F(SessionBusEdsAvailabilityTest, TheDataServersRegistryGoesByTheNameAskedFor) {
    const QDBusReply<QStringList> startable = QDBusConnection::sessionBus().interface()->activatableServiceNames();
    ASSERT_TRUE(startable.isValid());
    const QStringList registries = startable.value().filter(
        QRegularExpression(QStringLiteral("^org\\.gnome\\.evolution\\.dataserver\\.Sources\\d+$")));
    if (registries.isEmpty()) GTEST_SKIP() << "Evolution Data Server isn't installed";
    EXPECT_EQ(registries.join(QStringLiteral(", ")).toStdString(), SessionBusEdsAvailability::kSourcesService);
    EXPECT_TRUE(SessionBusEdsAvailability(QDBusConnection::sessionBus()).canAnswer());
}

}  // namespace session_bus_eds_availability_test
}  // namespace nimbril
